#pragma once
// How often the GLES3 backend hands queued triangles to the driver mid-frame.
//
// A software rasteriser (Mesa's llvmpipe, softpipe, SwiftShader) bins triangles on the calling
// thread and leaves its pixel threads idle until the commands are flushed, so without a flush
// the whole frame's pixels wait for the swap, after every draw was issued. A flush every few
// thousand triangles lets those threads shade the first batches while this thread bins the
// rest. A tiled mobile GPU pays for a mid-frame flush instead (it may store and reload its
// tiles), so hardware drivers get none.
#include <string_view>

namespace kr::gl {

// Triangles to issue between flushes for the driver that reports this GL_RENDERER string;
// 0 for no mid-frame flush.
int TrianglesPerFlush(std::string_view glRenderer);

}  // namespace kr::gl
