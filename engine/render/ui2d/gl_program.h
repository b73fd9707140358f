#pragma once
// Compiles and links the small GLSL ES 3.0 programs of the 2D and effects passes.
// Only call with a GL context current.
#include <cstdint>

namespace kr::ui2d {

// Returns the program name, or 0 after logging the compiler's message with the program name.
uint32_t BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace kr::ui2d
