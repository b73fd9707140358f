#pragma once
// Ui2D: the immediate-mode 2D pass the UI toolkit draws through.
//
//   auto& ui = kr::ui2d::Ui2D::Main();
//   ui.Begin(screenWidth, screenHeight, gpu);   // from a RenderPass::DrawOverlay
//   ui.DrawSprite({.sprite = s, .rect = {20, 20, 200, 60}, .type = ImageType::Sliced});
//   ui.DrawText({.text = "GO!", .rect = {0, 0, w, h}, .size = 64, .alignH = TextAlignH::Center});
//   ui.End();   // hands the batched frame to the backend
//
// Coordinates are screen pixels, origin at the top-left, y downwards. Later draws cover
// earlier ones. Consecutive draws with the same texture and clip share one batch.
// With gpu true the frame is drawn by the shared GLES3 backend; otherwise (headless) by the
// null backend, which keeps the frame so tests can see what would have been drawn.
#include <vector>

#include "engine/render/ui2d/ui2d_backend.h"

namespace kr::ui2d {

class Ui2D {
public:
    // The instance the frame renderer flushes after the 3D scene.
    static Ui2D& Main();

    // Overrides the backend End hands frames to (not owned); null goes back to the default.
    void SetBackend(Backend* backend) { mOverride = backend; }
    NullBackend& nullBackend() { return mNull; }

    void Begin(int width, int height, bool gpu = false);
    void DrawSprite(const SpriteDraw& d);
    // A solid rectangle.
    void DrawRect(const Rect& r, const Color& c);
    void DrawText(const TextDraw& d);
    // Clips every later draw to r (intersected with any clip already pushed).
    void PushClip(const Rect& r);
    void PopClip();
    // Multiplies the alpha of every later draw by a (times any alpha already pushed), for
    // fading a whole group of widgets.
    void PushAlpha(float a);
    void PopAlpha();
    float alpha() const { return mAlpha.empty() ? 1.0f : mAlpha.back(); }
    void End();

    bool inFrame() const { return mInFrame; }
    // The frame being built, or the last one ended.
    const Frame& frame() const { return !mInFrame && mFrameInNull ? mNull.last : mFrame; }

private:
    void AddTriangles(const TexturePtr& texture, uint32_t firstIndex);
    DrawRecord& Record(DrawRecord::Kind kind, std::string label, const Rect& r, const Color& c, uint32_t firstIndex);

    Backend* mOverride = nullptr;
    NullBackend mNull;
    bool mGpu = false;
    Frame mFrame;
    bool mFrameInNull = false;  // the last ended frame now lives in mNull.last
    std::vector<Rect> mClips;
    std::vector<float> mAlpha;
    bool mInFrame = false;
};

}  // namespace kr::ui2d
