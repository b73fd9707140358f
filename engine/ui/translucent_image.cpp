/*
 * Keeps a small blurred copy of a camera's view and draws the part of it that lies behind the
 * panel, with a dim colour on top. Enabled images sit in a shared list that CapturePending walks,
 * capturing those that are due. Capture and SetSourceTexture both end in SetBlurred, and Draw uses
 * whatever picture is there, or the dim colour alone.
 */
#include "engine/ui/translucent_image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/ui2d/ui2d.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(TranslucentImage);

// Holds raw pointers, so OnDisable and the destructor must both take the image out.
static std::vector<TranslucentImage*>& LiveTranslucent() {
    static std::vector<TranslucentImage*> list;
    return list;
}

// Copies the settings but not the picture, its sprite or the capture time, so a copy starts with a
// capture pending and makes its own picture.
TranslucentImage::TranslucentImage(const TranslucentImage& o)
    : Graphic(o),
      dimColor(o.dimColor),
      downsample(o.downsample),
      blurRadius(o.blurRadius),
      blurPasses(o.blurPasses),
      refreshInterval(o.refreshInterval),
      source(o.source) {}

TranslucentImage::~TranslucentImage() { std::erase(LiveTranslucent(), this); }

void TranslucentImage::OnEnable() {
    mNeedCapture = true;
    LiveTranslucent().push_back(this);
}

void TranslucentImage::OnDisable() { std::erase(LiveTranslucent(), this); }

void TranslucentImage::CapturePending() {
    // Collects handles first, so the loop survives a Capture that changes the live list or
    // destroys an image.
    std::vector<Handle<TranslucentImage>> due;
    for (TranslucentImage* t : LiveTranslucent())
        if (t->needsCapture()) due.emplace_back(t);
    for (auto& h : due)
        if (h) h->Capture();
}

void TranslucentImage::SetBlurSource(Camera* camera) {
    source = camera;
    mNeedCapture = true;
}

void TranslucentImage::SetSourceTexture(TexturePtr texture) {
    if (!texture) return;
    SetBlurred(Downsample(texture->image(), std::max(1, downsample)));
    // Cancels a pending capture, which would replace the given picture; a refreshInterval above 0
    // still will in time.
    mNeedCapture = false;
}

bool TranslucentImage::needsCapture() const {
    if (mNeedCapture) return true;
    // Unscaled time keeps the refresh going while game time is paused. With interval 0.5 and a
    // capture at 10.0, the next is due at 10.5.
    return refreshInterval > 0 && Time::unscaledTime() - mLastCapture >= refreshInterval;
}

void TranslucentImage::SetBlurred(kr::Image image) {
    BoxBlur(image, blurRadius, blurPasses);
    // Opaque: the blurred view replaces what is behind, the dim colour goes over it.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    // Same size: the texture object stays and only its pixels change, so mSprite remains valid.
    if (mBlurred && mBlurred->width() == image.width && mBlurred->height() == image.height) {
        mBlurred->editImage() = std::move(image);
    } else {
        mBlurred = Texture::FromImage("TranslucentBlur", std::move(image));
        mSprite.reset();
    }
}

void TranslucentImage::Capture() {
    // Cleared before the early returns, so a capture that cannot run is not tried again each
    // frame.
    mNeedCapture = false;
    mLastCapture = Time::unscaledTime();
    if (!Renderer::gpu()) return;  // nothing to read back: the tint stands in
    Camera* cam = source.get();
    // Reached when no source was set or the chosen camera is gone.
    if (!cam) cam = Camera::main();
    if (!cam || !cam->isActiveAndEnabled()) return;
    const int k = std::max(1, downsample);
    // A 1920x1080 screen with downsample 4 gives 480x270; the floor of 8 keeps tiny screens
    // usable.
    const int w = std::max(8, Screen::width() / k), h = std::max(8, Screen::height() / k);
    TexturePtr shot = Renderer::RenderToTexture(*cam, w, h, "TranslucentCapture");
    if (!shot || shot->image().empty()) return;
    SetBlurred(shot->image());
}

void TranslucentImage::Draw(UiDrawContext& ctx, const UiRect& r) {
    const UiDrawRect d = ToDrawRect(r, ctx.screenHeight);
    if (mBlurred && Screen::width() > 0 && ctx.screenHeight > 0) {
        // Only the part of the captured view that lies behind the panel.
        const float kx = static_cast<float>(mBlurred->width()) / Screen::width();
        const float ky = static_cast<float>(mBlurred->height()) / ctx.screenHeight;
        // With kx = 0.25, a panel at x 401 and 803 wide maps to x 100 and width 201.
        RectInt part{static_cast<int>(d.x * kx), static_cast<int>(d.y * ky), static_cast<int>(d.w * kx + 0.5f),
                     static_cast<int>(d.h * ky + 0.5f)};
        // x and y are clamped first because the limits for w and h depend on them.
        part.x = std::clamp(part.x, 0, mBlurred->width() - 1);
        part.y = std::clamp(part.y, 0, mBlurred->height() - 1);
        part.w = std::clamp(part.w, 1, mBlurred->width() - part.x);
        part.h = std::clamp(part.h, 1, mBlurred->height() - part.y);
        // Makes a new sprite only when the panel's part or the texture changed, not every frame.
        if (!mSprite || !(mSprite->rect() == part) || mSprite->texture() != mBlurred)
            mSprite = std::make_shared<Sprite>("TranslucentBlur", mBlurred, part);
        ui2d::SpriteDraw s;
        s.sprite = mSprite.get();
        s.rect = {d.x, d.y, d.w, d.h};
        s.color = DrawColor(ctx.groupAlpha);
        if (s.color.a > 0) ctx.ui->DrawSprite(s);
    }
    Color dim = dimColor;
    // Multiplies the fades: 0.6 at group alpha 0.5 and full tint gives 0.3.
    dim.a *= ctx.groupAlpha * tint().a;
    if (dim.a > 0) ctx.ui->DrawRect({d.x, d.y, d.w, d.h}, dim);
}

void TranslucentImage::VisitFields(FieldVisitor& f) {
    Graphic::VisitFields(f);
    f.Field("dimColor", dimColor);
    f.Field("downsample", downsample);
    f.Field("blurRadius", blurRadius);
    f.Field("blurPasses", blurPasses);
    f.Field("refreshInterval", refreshInterval);
    f.Field("source", source);
}

}  // namespace kr::ui
