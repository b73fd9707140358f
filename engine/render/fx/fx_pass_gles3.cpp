// The GL half of FxPass: one streamed buffer, one shader with the scene's linear fog.
#include <GLES3/gl3.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/fx/fx_pass.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_stream.h"

namespace kr {

namespace {
// Positions arrive in world space, so there is no model matrix. vDist is the straight distance to
// the camera rather than view depth, so the fog on a sprite does not change when the camera merely
// turns.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDist = length(aPos - uCameraPos);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog grows linearly: with a range of 10 to 50, a fragment 30 away gets 0.5. An alpha-blended one
// then mixes half way to the fog colour, while an additive one keeps its colour and halves its
// alpha, because adding fog colour would brighten the scene behind it.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform vec4 uFogColor;
uniform vec2 uFogRange;   // start, end; end <= start means no fog
uniform float uAdditive;
in vec2 vUv;
in vec4 vColor;
in float vDist;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    float fog = uFogRange.y > uFogRange.x ? clamp((vDist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    // Additive effects fade out in fog; blended ones take the fog colour.
    c.rgb = mix(c.rgb, uFogColor.rgb, fog * (1.0 - uAdditive));
    c.a *= mix(1.0, 1.0 - fog, uAdditive);
    oColor = c;
}
)";
}  // namespace

// Builds the program and vertex layout once, on the first frame that has something to draw. A
// failed build is remembered in mGlFailed so it is not tried again on each draw; ReleaseGl resets
// that.
bool FxPass::InitGl() {
    if (mProgram) return true;
    if (mGlFailed) return false;
    mProgram = gl::BuildProgram("effects", kVertexShader, kFragmentShader);
    if (!mProgram) {
        mGlFailed = true;
        return false;
    }
    mViewProjLoc = glGetUniformLocation(mProgram, "uViewProj");
    mCameraLoc = glGetUniformLocation(mProgram, "uCameraPos");
    mFogColorLoc = glGetUniformLocation(mProgram, "uFogColor");
    mFogRangeLoc = glGetUniformLocation(mProgram, "uFogRange");
    mTexLoc = glGetUniformLocation(mProgram, "uTex");
    mAdditiveLoc = glGetUniformLocation(mProgram, "uAdditive");
    // The attributes are listed in the order of the shader's locations 0, 1 and 2. Colour is read
    // as four bytes starting at r and normalised, so 255 reaches the shader as 1.0.
    mGeometry.Create(sizeof(FxVertex), {{3, GL_FLOAT, false, offsetof(FxVertex, position)},
                                         {2, GL_FLOAT, false, offsetof(FxVertex, uv)},
                                         {4, GL_UNSIGNED_BYTE, true, offsetof(FxVertex, r)}});
    return true;
}

// Clearing mProgram and mGlFailed lets the next draw build everything again in a new context.
void FxPass::ReleaseGl() {
    if (mProgram) glDeleteProgram(mProgram);
    mGeometry.Release();
    mProgram = 0;
    mGlFailed = false;
}

void FxPass::DrawTransparent(const RenderView& view) {
    if (!view.gpu) return;
    BuildFrame(view, mFrame);
    // InitGl is tested last, so a frame without effects compiles nothing.
    if (mFrame.batches.empty() || !InitGl()) return;

    mGeometry.Upload(mFrame.mesh.vertices.data(), mFrame.mesh.vertices.size() * sizeof(FxVertex),
                     mFrame.mesh.indices.data(), mFrame.mesh.indices.size() * sizeof(uint32_t));

    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(mCameraLoc, view.cameraPos.x, view.cameraPos.y, view.cameraPos.z);
    const FogParams& fog = view.fog;
    glUniform4f(mFogColorLoc, fog.color.r, fog.color.g, fog.color.b, 1.0f);
    // Disabled fog is sent as the range 0, 0, which the shader treats as no fog.
    glUniform2f(mFogRangeLoc, fog.enabled ? fog.start : 0.0f, fog.enabled ? fog.end : 0.0f);
    glUniform1i(mTexLoc, 0);

    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid geometry still hides effects, while overlapping
    // sprites do not cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const FxBatch& b : mFrame.batches) {
        const bool additive = b.blend == ParticleBlend::Additive;
        // The additive alpha factors leave the target's alpha as it was. The blended ones
        // accumulate coverage: 0.5 over 0.5 gives 0.75.
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (b.decal) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // A negative offset pulls decals towards the camera so they do not flicker against the
            // ground they lie on.
            glPolygonOffset(-1.0f, -4.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        glUniform1f(mAdditiveLoc, additive ? 1.0f : 0.0f);
        gl::BindTexture(b.texture ? *b.texture : *Texture::White(), 0);
        // The last argument is a byte offset into the index buffer, so firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    // Unbinding keeps a later element buffer binding from being recorded in this vertex array.
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace kr
