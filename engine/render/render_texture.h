#pragma once
// RenderTexture: an off-screen colour and depth target a Camera can draw into. Its pixels are
// read back into a Texture (for example, an icon for a menu) with Renderer::ReadPixels.
#include <cstdint>
#include <memory>

namespace kr {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static RenderTexturePtr Create(int width, int height) { return std::make_shared<RenderTexture>(width, height); }

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // The GL backend's slot for the framebuffer; 0 until first drawn into.
    uint32_t backendId = 0;
    using ReleaseHook = void (*)(uint32_t backendId);
    static void SetReleaseHook(ReleaseHook hook);

private:
    int mWidth;
    int mHeight;
};

}  // namespace kr
