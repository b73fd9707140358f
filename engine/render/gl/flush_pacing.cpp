/*
 * Lowercases the renderer string so case does not matter, then looks for known software
 * rasterisers; a match gives 4000 triangles, anything else 0.
 */
#include "engine/render/gl/flush_pacing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kr::gl {

int TrianglesPerFlush(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return 4000;
    return 0;
}

}  // namespace kr::gl
