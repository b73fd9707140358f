/*
 * Draws the screen's views into an offscreen framebuffer and then puts that into the window, by a
 * multisample blit or by a shader pass that smooths edges. Configure settles the mode, Bind makes
 * the buffer when it is first needed or its size changes, and Resolve copies it out once per batch
 * of views. Failures at any of these stages go through FallBack, which lowers the mode one step,
 * so callers have to act on what Bind returns and not on the mode they asked for. The buffer is
 * remade freely, while the filter's program and vertex array are built once and last until
 * destruction.
 */
#include "engine/render/gl/screen_antialias.h"

#include <GLES3/gl3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/gl/driver_kind.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_shader.h"

namespace kr {

const char* AntialiasName(Antialias mode) {
    switch (mode) {
        case Antialias::Off: return "off";
        // The 4 is written out here, so it has to change together with kSamples.
        case Antialias::Multisample: return "4x multisampling";
        case Antialias::EdgeFilter: return "edge filter";
        case Antialias::Auto: return "auto";
    }
    return "?";
}

namespace gl {
namespace {

// One triangle that covers the screen, made from the vertex index alone.
constexpr const char* kFilterVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The edge filter: the luma of the four corners (each a bilinear tap between four pixels)
// finds the edge and its direction; flat regions keep the pixel as it is. Across an edge, two
// pairs of taps along it are blended; the wider pair is kept unless it reaches past the local
// contrast, which would smear a thin line.
constexpr const char* kFilterFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uSource;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 outColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uSource, vUv).rgb;
    float lNW = Luma(texture(uSource, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float lNE = Luma(texture(uSource, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lSW = Luma(texture(uSource, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float lSE = Luma(texture(uSource, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0312, lMax * 0.125)) {
        outColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 inner = 0.5 * (texture(uSource, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                        texture(uSource, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 outer = inner * 0.5 + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb +
                                       texture(uSource, vUv + dir * 0.5).rgb);
    float lOuter = Luma(outer);
    outColor = vec4((lOuter < lMin || lOuter > lMax) ? inner : outer, 1.0);
}
)";

}  // namespace

ScreenAntialias::~ScreenAntialias() {
    // Deleting GL names needs a context, so without one the deletes are skipped.
    if (!ContextAlive()) return;
    FreeBuffer();
    if (mProgram) glDeleteProgram(mProgram);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

static int SoftwareRasteriserThreads() {
#ifdef __EMSCRIPTEN__
    // The browser's rasteriser runs outside the page, on the machine's cores; the page itself
    // has one thread.
    return EM_ASM_INT({ return navigator.hardwareConcurrency || 1; });
#else
    // The variable takes precedence over the core count. Text that is not a number gives 0 through
    // atoi, and a negative value is raised to 0.
    if (const char* env = std::getenv("LP_NUM_THREADS")) return std::max(0, std::atoi(env));
    // The standard lets this return 0 when the count is unknown, which Auto then treats as too few
    // threads.
    return static_cast<int>(std::thread::hardware_concurrency());
#endif
}

// May be called again to change mode: the old buffer goes first, since its attachments suit only
// the old mode. The thread count matters to Auto alone; an explicit EdgeFilter is taken whatever
// the machine.
void ScreenAntialias::Configure(Antialias mode, std::string_view glRenderer) {
    FreeBuffer();
    if (mode == Antialias::Auto && !IsSoftwareRasteriser(glRenderer)) {
        mode = Antialias::Multisample;
    } else if (mode == Antialias::Auto) {
        // On the CPU the filter's taps cost about as much as the frame's own fill: worth it
        // only with threads to spare.
        const int threads = SoftwareRasteriserThreads();
        // With kFilterThreads at 4, a count of 4 picks the filter and 3 picks Off.
        mode = threads >= kFilterThreads ? Antialias::EdgeFilter : Antialias::Off;
        if (mode == Antialias::Off)
            Log::Info("Anti-aliasing is off: the software rasteriser has {} threads (--antialias filter turns it on)",
                      threads);
    }
    mMode = mode;
    // The first Resolve under the new mode has to test for errors again.
    mResolveChecked = false;
    if (mMode == Antialias::Multisample) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        if (maxSamples < kSamples) FallBack("the display offers no 4x multisampling");
    }
    // After a fallback from multisampling just above, the mode is either EdgeFilter with its
    // program built or Off, so the build is not tried twice.
    if (mMode == Antialias::EdgeFilter && !mProgram && !BuildFilter()) FallBack("the edge filter's shader did not build");
}

void ScreenAntialias::FallBack(const char* why) {
    const Antialias next = mMode == Antialias::Multisample ? Antialias::EdgeFilter : Antialias::Off;
    // Only the step down from multisampling can need the program; from the filter the next step is
    // Off.
    if (next == Antialias::EdgeFilter && !mProgram && !BuildFilter()) {
        Log::Warn("Anti-aliasing is off: {}, and the edge filter's shader did not build", why);
        mMode = Antialias::Off;
        return;
    }
    Log::Warn("Anti-aliasing: {}; {}", why, next == Antialias::Off ? "drawing without it" : "using the edge filter");
    mMode = next;
    // Bind compares only sizes, so a buffer left over from the old mode would be reused with the
    // wrong kind of attachment.
    FreeBuffer();
}

// On failure mProgram stays 0, which is what callers test before trying to build.
bool ScreenAntialias::BuildFilter() {
    mProgram = BuildProgram("screen edge filter", kFilterVertex, kFilterFragment);
    if (!mProgram) return false;
    uTexel = glGetUniformLocation(mProgram, "uTexel");
    uSource = glGetUniformLocation(mProgram, "uSource");
    glGenVertexArrays(1, &mVao);
    return true;
}

bool ScreenAntialias::Bind(int width, int height) {
    if (mMode == Antialias::Off || width <= 0 || height <= 0) return false;
    // A change of size discards what was drawn so far, so views that share one Resolve must pass
    // the same size.
    if (!mFbo || width != mWidth || height != mHeight) {
        FreeBuffer();
        // Make has already lowered the mode through FallBack, so the recursion ends:
        // multisampling, then the filter, then Off, which returns false at the top.
        if (!Make(width, height)) return Bind(width, height);  // fallen back one step
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    mDrawn = true;
    return true;
}

bool ScreenAntialias::Make(int width, int height) {
    mWidth = width;
    mHeight = height;
    const bool multisample = mMode == Antialias::Multisample;
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    if (multisample) {
        // A resolve into the window needs the window's own colour format (often no alpha).
        GLint alphaBits = -1;
        // The query reads the bound framebuffer, so the window's is bound for it and ours again
        // afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        // Also takes the query's error off the queue, so the check at the end of Make does not
        // count it as a failed buffer.
        glGetError();  // a driver that will not say: RGBA8
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glGenRenderbuffers(1, &mColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, alphaBits == 0 ? GL_RGB8 : GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    } else {
        glGenTextures(1, &mColor);
        // FreeBuffer relies on this flag and not on mMode, because FallBack changes the mode
        // before it frees.
        mColorIsTexture = true;
        glBindTexture(GL_TEXTURE_2D, mColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The shader's half-texel taps need linear filtering to average four pixels. The default
        // minifying filter expects mipmaps, and this texture has only level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Taps along an edge reach up to 4 texels away (half of the clamp at 8); with the default
        // repeat they would fetch colours from the opposite border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    }
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    // Colour and depth must have the same sample count or the framebuffer is incomplete.
    if (multisample) glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The error check catches storage that could not be allocated, which the completeness status
    // need not report.
    if (complete && glGetError() == GL_NO_ERROR) return true;
    FallBack(multisample ? "a multisampled screen buffer could not be made" : "the filter's screen buffer could not be made");
    return false;
}

void ScreenAntialias::Resolve() {
    if (!mDrawn) return;
    // A second Resolve with no Bind in between does nothing.
    mDrawn = false;
    if (!mResolveChecked)
        while (glGetError() != GL_NO_ERROR) {
        }  // only the resolve's own errors count below
    // The scissor box clips blits as well as draws, so one left by a view would cut the copy
    // short.
    glDisable(GL_SCISSOR_TEST);
    if (mMode == Antialias::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A multisample resolve needs source and destination rectangles of the same size, so
        // nothing is scaled here.
        glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // The window is bound before mColor is sampled, as a texture must not be read while it is
        // being drawn into.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mWidth, mHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(mProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mColor);
        glUniform1i(uSource, 0);
        glUniform2f(uTexel, 1.0f / static_cast<float>(mWidth), 1.0f / static_cast<float>(mHeight));
        glBindVertexArray(mVao);
        // Vertices 0, 1 and 2 come out at (-1,-1), (3,-1) and (-1,3) in clip space, so the part
        // inside the screen has vUv from 0 to 1. No vertex buffer is needed.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // The mask also governs depth clears, so leaving it off would stop the next view from
        // clearing its depth.
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Errors are tested on the first resolve after Configure only; a fallback here takes effect at
    // the next Bind.
    if (!mResolveChecked) {
        mResolveChecked = true;
        // A window whose buffer format differs from ours takes no multisample resolve.
        if (const GLenum e = glGetError(); e != GL_NO_ERROR)
            FallBack(e == GL_INVALID_OPERATION ? "the window's buffer takes no multisample resolve"
                                               : "putting the screen buffer into the window failed");
    }
}

void ScreenAntialias::FreeBuffer() {
    if (mFbo) glDeleteFramebuffers(1, &mFbo);
    if (mColor) {
        if (mColorIsTexture) glDeleteTextures(1, &mColor);
        else glDeleteRenderbuffers(1, &mColor);
    }
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    // Zeroed names make a repeated call harmless and tell Bind to build a new buffer.
    mFbo = mColor = mDepth = 0;
    mColorIsTexture = false;
    mWidth = mHeight = 0;
    mDrawn = false;
}

}  // namespace gl
}  // namespace kr
