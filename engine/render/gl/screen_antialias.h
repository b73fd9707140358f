#pragma once
// ScreenAntialias: while anti-aliasing is on, the screen's views draw into a buffer of its
// own instead of the window's, and Resolve puts that buffer into the window: a multisample
// resolve, or one pass of an edge filter that blends across the high-contrast edges it finds
// (cheap where multisampling costs several times the fill, as on a software rasteriser).
// The overlay is then drawn straight into the window, sharp.
//
//   aa.Configure(Antialias::Auto, glRendererString);
//   if (!aa.Bind(w, h)) glBindFramebuffer(GL_FRAMEBUFFER, 0);   // per screen view
//   aa.Resolve();                                               // after the last one
//
// Auto is multisampling on a GPU, and on a software rasteriser the edge filter where it has
// the threads for it (off otherwise). Where the driver cannot give what was asked, it falls back (multisampling to the filter,
// the filter to off) and says so once. Needs a current GL context.
#include <cstdint>
#include <string_view>

#include "engine/render/render_backend.h"

namespace kr::gl {

class ScreenAntialias {
public:
    static constexpr int kSamples = 4;
    // Auto uses the edge filter on a software rasteriser with at least this many threads.
    static constexpr int kFilterThreads = 4;

    ~ScreenAntialias();
    void Configure(Antialias mode, std::string_view glRenderer);
    // What is in use: Off, Multisample or EdgeFilter.
    Antialias mode() const { return mMode; }
    // Binds the buffer, sized w x h, for a view of the screen. False while off.
    bool Bind(int width, int height);
    // Into the window, if a view drew since the last call; leaves the window's buffer bound
    // and the GL state changed (the caller restores its own).
    void Resolve();

private:
    bool Make(int width, int height);
    bool BuildFilter();
    void FreeBuffer();
    void FallBack(const char* why);

    Antialias mMode = Antialias::Off;
    uint32_t mFbo = 0, mColor = 0, mDepth = 0;  // mColor: a texture for the filter, a renderbuffer for multisampling
    int mWidth = 0, mHeight = 0;
    uint32_t mProgram = 0, mVao = 0;
    int32_t uTexel = -1, uSource = -1;
    bool mColorIsTexture = false;
    bool mDrawn = false, mResolveChecked = false;
};

}  // namespace kr::gl
