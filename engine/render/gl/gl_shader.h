#pragma once
// Compiles and links a GLSL ES 3.00 program. On failure logs the stage and the driver's
// message and returns 0.
#include <cstdint>

namespace kr::gl {

uint32_t BuildProgram(const char* label, const char* vertexSource, const char* fragmentSource);

}  // namespace kr::gl
