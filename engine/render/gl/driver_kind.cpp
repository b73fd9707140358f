#include "engine/render/gl/driver_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kr::gl {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace kr::gl
