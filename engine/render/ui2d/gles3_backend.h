#pragma once
// Draws 2D frames with OpenGL ES 3.0: one streamed vertex/index buffer, one shader
// (texture times vertex colour, straight alpha), scissor for clip rectangles.
// Expects the target framebuffer bound and its viewport set; leaves depth test off,
// blending on (src alpha, one minus src alpha), scissor off.
#include <cstdint>

#include "engine/render/gl/gl_stream.h"
#include "engine/render/ui2d/ui2d_backend.h"

namespace kr::ui2d {

class Gles3Backend : public Backend {
public:
    // The process-wide instance, created on first use (a GL context must be current).
    static Gles3Backend& Shared();

    Gles3Backend() = default;
    ~Gles3Backend() override;
    Gles3Backend(const Gles3Backend&) = delete;
    Gles3Backend& operator=(const Gles3Backend&) = delete;

    void Render(const Frame& frame) override;
    // Frees the GL objects; call before the context goes away.
    void Release();

private:
    bool Init();
    uint32_t mProgram = 0;
    gl::StreamGeometry mGeometry;
    int mScreenLoc = -1, mTexLoc = -1;
    bool mFailed = false;
};

}  // namespace kr::ui2d
