/*
 * Names the GL driver and tells whether it shades on the CPU. RendererName reads the string from
 * the current context, and IsSoftwareRasteriser searches it for known names.
 */
#include "engine/render/gl/driver_kind.h"

#include <GLES3/gl3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cctype>
#include <string>

namespace kr::gl {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The names searched for are lower case. The unsigned char parameter keeps bytes above 127
    // from reaching tolower as negative values, which is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

std::string RendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
#ifdef __EMSCRIPTEN__
    // WEBGL_debug_renderer_info: what the browser tells of the driver behind WebGL.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info"))
        if (const GLubyte* unmasked = glGetString(kUnmaskedRenderer)) name = unmasked;
#endif
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace kr::gl
