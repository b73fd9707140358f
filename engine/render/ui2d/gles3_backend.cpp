/*
 * Draws a 2D frame by uploading its geometry once, setting the shared blend and shader state, then
 * issuing one indexed draw per batch in list order, so later batches blend over earlier ones. GL
 * objects are made on the first frame with something to draw, and a failed shader build is
 * remembered until Release.
 */
#include "engine/render/ui2d/gles3_backend.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_stream.h"

namespace kr::ui2d {

namespace {
// On an 800x600 screen, pixel (0, 0) maps to (-1, 1), (200, 150) to (-0.5, 0.5) and (800, 600) to
// (1, -1).
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Screen pixels (origin top-left, y down) to clip space.
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";
}  // namespace

Gles3Backend& Gles3Backend::Shared() {
    static Gles3Backend backend;
    return backend;
}

Gles3Backend::~Gles3Backend() = default;  // GL names die with the context at exit

void Gles3Backend::Release() {
    if (mProgram) glDeleteProgram(mProgram);
    mGeometry.Release();
    mProgram = 0;
    // Clearing both the program and this flag lets the next Render build everything again.
    mFailed = false;
}

bool Gles3Backend::Init() {
    if (mProgram) return true;
    // Without this, a broken shader would be compiled and logged again on each frame.
    if (mFailed) return false;
    mProgram = gl::BuildProgram("ui2d", kVertexShader, kFragmentShader);
    if (!mProgram) {
        mFailed = true;
        return false;
    }
    mScreenLoc = glGetUniformLocation(mProgram, "uScreen");
    mTexLoc = glGetUniformLocation(mProgram, "uTex");
    mGeometry.Create(sizeof(Vertex), {{2, GL_FLOAT, false, offsetof(Vertex, x)},
                                      {2, GL_FLOAT, false, offsetof(Vertex, u)},
                                      {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r)}});
    return true;
}

void Gles3Backend::Render(const Frame& frame) {
    // Init comes last, so an empty frame creates no GL objects.
    if (frame.batches.empty() || frame.width <= 0 || frame.height <= 0 || !Init()) return;

    const auto& verts = frame.geometry.vertices;
    const auto& idx = frame.geometry.indices;
    mGeometry.Upload(verts.data(), verts.size() * sizeof(Vertex), idx.data(), idx.size() * sizeof(uint32_t));

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 drawn over 0 stores 0.5,
    // where the colour factors would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mProgram);
    glUniform2f(mScreenLoc, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(mTexLoc, 0);

    // Clip rectangles are in frame pixels; the viewport may be larger (high-DPI).
    GLint vp[4] = {0, 0, frame.width, frame.height};
    glGetIntegerv(GL_VIEWPORT, vp);
    // A 1600 pixel wide viewport for an 800 pixel frame gives a scale of 2.
    const float sx = static_cast<float>(vp[2]) / frame.width;
    const float sy = static_cast<float>(vp[3]) / frame.height;

    for (const Batch& b : frame.batches) {
        if (b.clipped) {
            if (b.clip.empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            // Lower edges round down and upper edges round up, so partly covered pixels stay
            // visible.
            const int x0 = static_cast<int>(std::floor(b.clip.x * sx));
            const int x1 = static_cast<int>(std::ceil(b.clip.xMax() * sx));
            // The scissor counts from the bottom. With height 600, scale 2 and a clip from y = 100
            // to 150, y0 is (600 - 150) * 2 = 900 and y1 is 1000.
            const int y0 = static_cast<int>(std::floor((frame.height - b.clip.yMax()) * sy));
            const int y1 = static_cast<int>(std::ceil((frame.height - b.clip.y) * sy));
            glScissor(vp[0] + x0, vp[1] + y0, x1 - x0, y1 - y0);
        } else {
            // An earlier clipped batch may have left the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        // White multiplies to no change, so a batch without a texture shows its plain vertex
        // colours.
        gl::BindTexture(b.texture ? *b.texture : *Texture::White(), 0);
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace kr::ui2d
