#pragma once
// What kind of GL driver a GL_RENDERER string names.
#include <string>
#include <string_view>

namespace kr::gl {

// Mesa's llvmpipe and softpipe, SwiftShader: pixels shaded on the CPU, where every extra
// pixel or sample of fill costs as much as the rest of the frame's work.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The current context's GL_RENDERER. A browser's WebGL names itself there ("WebKit WebGL");
// where the browser tells the driver behind it, that is the name given instead.
std::string RendererName();

}  // namespace kr::gl
