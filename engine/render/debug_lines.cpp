#include "engine/render/debug_lines.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/system_order.h"
#include "engine/core/time.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_stream.h"
#include "engine/render/render_pass.h"

namespace kr {
namespace {

// Moving each end a hundredth of the way to the eye keeps it on the same pixel but in front
// of a surface it lies on, at any distance and down to grazing views of about five degrees
// (where a one-pixel line and the surface under it sample depth half a pixel apart).
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(mix(aPos, uCameraPos, 0.01), 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor.rgb, 1.0); }
)";

struct LineVertex {
    float x, y, z;
    uint8_t r, g, b, a;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

class DebugLinePass final : public RenderPass {
public:
    std::vector<DebugLine> lines;
    bool warnedFull = false;

    void DrawOpaque(const RenderView& view) override {
        if (!view.gpu || view.toTexture || lines.empty() || !InitGl()) return;
        mVertices.clear();
        mVertices.reserve(lines.size() * 2);
        for (const DebugLine& l : lines) {
            const uint8_t r = Byte(l.color.r), g = Byte(l.color.g), b = Byte(l.color.b);
            mVertices.push_back({l.from.x, l.from.y, l.from.z, r, g, b, 255});
            mVertices.push_back({l.to.x, l.to.y, l.to.z, r, g, b, 255});
        }
        mGeometry.Upload(mVertices.data(), mVertices.size() * sizeof(LineVertex), nullptr, 0);
        glUseProgram(mProgram);
        glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniform3f(mCameraLoc, view.cameraPos.x, view.cameraPos.y, view.cameraPos.z);
        // The sky leaves depth writes off; the renderer restores its own state after passes.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Two pixels at 720 lines, thicker on taller screens, as far as the driver goes.
        glLineWidth(std::clamp(std::round(view.height / 360.0f), mWidthRange[0], mWidthRange[1]));
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(mVertices.size()));
        glLineWidth(1.0f);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    // Once per drawn frame, after every camera.
    void DrawOverlay(int, int, bool) override { DebugLines::Expire(Time::deltaTime()); }

    int order() const override { return PassOrder::kDebugLines; }

private:
    bool InitGl() {
        if (mProgram) return true;
        if (mGlFailed) return false;
        mProgram = gl::BuildProgram("debug lines", kVertexShader, kFragmentShader);
        if (!mProgram) {
            mGlFailed = true;
            return false;
        }
        mViewProjLoc = glGetUniformLocation(mProgram, "uViewProj");
        mCameraLoc = glGetUniformLocation(mProgram, "uCameraPos");
        mGeometry.Create(sizeof(LineVertex), {{3, GL_FLOAT, false, offsetof(LineVertex, x)},
                                              {4, GL_UNSIGNED_BYTE, true, offsetof(LineVertex, r)}});
        glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, mWidthRange);
        mWidthRange[0] = std::max(mWidthRange[0], 1.0f);
        mWidthRange[1] = std::max(mWidthRange[1], mWidthRange[0]);
        return true;
    }

    std::vector<LineVertex> mVertices;
    gl::StreamGeometry mGeometry;
    uint32_t mProgram = 0;
    int mViewProjLoc = -1, mCameraLoc = -1;
    float mWidthRange[2] = {1.0f, 1.0f};
    bool mGlFailed = false;
};

DebugLinePass& Pass() {
    static DebugLinePass pass;
    return pass;
}

}  // namespace

void DebugLines::Line(const Vec3& from, const Vec3& to, const Color& color, float duration) {
    DebugLinePass& p = Pass();
    if (p.lines.empty()) RenderPasses::Add(&p);  // idempotent; costs nothing until used
    if (p.lines.size() >= kMaxLines) {
        if (!p.warnedFull) Log::Warn("Debug lines: {} queued and none drawn; dropping the rest", kMaxLines);
        p.warnedFull = true;
        return;
    }
    p.lines.push_back({from, to, color, duration});
}

const std::vector<DebugLine>& DebugLines::queued() { return Pass().lines; }

void DebugLines::Clear() {
    Pass().lines.clear();
    Pass().warnedFull = false;
}

void DebugLines::Expire(float elapsedSeconds) {
    auto& lines = Pass().lines;
    for (DebugLine& l : lines) l.remaining -= elapsedSeconds;
    // A line without a duration has had its one frame, whatever the frame's time was.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const DebugLine& l) { return l.remaining <= 0.0f; }),
                lines.end());
    if (lines.size() < kMaxLines) Pass().warnedFull = false;
}

}  // namespace kr
