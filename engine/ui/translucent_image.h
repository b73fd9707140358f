#pragma once
// TranslucentImage: a panel background that shows a dimmed, blurred copy of the 3D view
// behind it. It renders its blur source (a camera; the main camera unless one is set) into
// a small texture (screen size / downsample), blurs it on the CPU (box blur, a few passes,
// which approaches a Gaussian) and draws it over its rect, tinted. It captures when it is
// enabled, when the source changes, and every refreshInterval seconds when that is above 0.
// Without a GPU renderer (headless) or a source it draws the tint alone (dimColor), which
// still dims what is behind.
//
// Template JSON: {"type": "TranslucentImage", "color": "#ffffffff", "dimColor": "#10182899",
//   "downsample": 4, "blurRadius": 3, "blurPasses": 3, "refreshInterval": 0}
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_blur.h"

namespace kr {
class Camera;
}

namespace kr::ui {

class TranslucentImage final : public Graphic {
    KR_COMPONENT(TranslucentImage)

    Color dimColor = Color(0.06f, 0.09f, 0.16f, 0.6f);
    int downsample = 4;
    int blurRadius = 3;
    int blurPasses = 3;
    float refreshInterval = 0.0f;
    Handle<Camera> source;

    // Makes a camera the blur source and asks for a new capture.
    void SetBlurSource(Camera* camera);
    // Uses an already captured picture (e.g. a render-texture read-back) as the source.
    void SetSourceTexture(TexturePtr texture);
    void RequestCapture() { mNeedCapture = true; }
    bool needsCapture() const;
    // Renders, reads back and blurs now (UiSystem calls it after LateUpdate).
    void Capture();
    const TexturePtr& blurredTexture() const { return mBlurred; }

    // Captures every enabled translucent image that needs it (UiSystem, after LateUpdate).
    static void CapturePending();

    TranslucentImage() = default;
    TranslucentImage(const TranslucentImage& o);
    ~TranslucentImage() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(UiDrawContext& ctx, const UiRect& screenRect) override;
    void VisitFields(FieldVisitor& f) override;

private:
    void SetBlurred(kr::Image image);
    TexturePtr mBlurred;
    SpritePtr mSprite;
    bool mNeedCapture = true;
    float mLastCapture = -1e9f;
};

}  // namespace kr::ui
