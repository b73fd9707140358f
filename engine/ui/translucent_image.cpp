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

namespace {

// One direction of a box blur with a running sum; edges clamp.
void BlurLine(const uint8_t* src, uint8_t* dst, int count, int stride, int radius) {
    const int window = radius * 2 + 1;
    int sum[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i) {
        const uint8_t* p = src + std::clamp(i, 0, count - 1) * stride;
        for (int c = 0; c < 4; ++c) sum[c] += p[c];
    }
    for (int i = 0; i < count; ++i) {
        uint8_t* d = dst + i * stride;
        for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(sum[c] / window);
        const uint8_t* out = src + std::clamp(i - radius, 0, count - 1) * stride;
        const uint8_t* in = src + std::clamp(i + radius + 1, 0, count - 1) * stride;
        for (int c = 0; c < 4; ++c) sum[c] += in[c] - out[c];
    }
}

}  // namespace

void BoxBlur(kr::Image& img, int radius, int passes) {
    if (img.empty() || radius <= 0 || passes <= 0) return;
    std::vector<uint8_t> tmp(img.pixels.size());
    const int w = img.width, h = img.height;
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) BlurLine(img.pixels.data() + y * w * 4, tmp.data() + y * w * 4, w, 4, radius);
        for (int x = 0; x < w; ++x) BlurLine(tmp.data() + x * 4, img.pixels.data() + x * 4, h, w * 4, radius);
    }
}

kr::Image Downsample(const kr::Image& img, int factor) {
    if (factor <= 1 || img.empty()) return img;
    kr::Image out;
    out.width = std::max(1, img.width / factor);
    out.height = std::max(1, img.height / factor);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const int sx = x * factor + dx, sy = y * factor + dy;
                    if (sx >= img.width || sy >= img.height) continue;
                    const uint8_t* p = img.at(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
            uint8_t* d = out.at(x, y);
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(n ? sum[c] / n : 0);
        }
    return out;
}

static std::vector<TranslucentImage*>& LiveTranslucent() {
    static std::vector<TranslucentImage*> list;
    return list;
}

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
    mNeedCapture = false;
}

bool TranslucentImage::needsCapture() const {
    if (mNeedCapture) return true;
    return refreshInterval > 0 && Time::unscaledTime() - mLastCapture >= refreshInterval;
}

void TranslucentImage::SetBlurred(kr::Image image) {
    BoxBlur(image, blurRadius, blurPasses);
    // Opaque: the blurred view replaces what is behind, the dim colour goes over it.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    if (mBlurred && mBlurred->width() == image.width && mBlurred->height() == image.height) {
        mBlurred->editImage() = std::move(image);
    } else {
        mBlurred = Texture::FromImage("TranslucentBlur", std::move(image));
        mSprite.reset();
    }
}

void TranslucentImage::Capture() {
    mNeedCapture = false;
    mLastCapture = Time::unscaledTime();
    if (!Renderer::gpu()) return;  // nothing to read back: the tint stands in
    Camera* cam = source.get();
    if (!cam) cam = Camera::main();
    if (!cam || !cam->isActiveAndEnabled()) return;
    const int k = std::max(1, downsample);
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
        RectInt part{static_cast<int>(d.x * kx), static_cast<int>(d.y * ky), static_cast<int>(d.w * kx + 0.5f),
                     static_cast<int>(d.h * ky + 0.5f)};
        part.x = std::clamp(part.x, 0, mBlurred->width() - 1);
        part.y = std::clamp(part.y, 0, mBlurred->height() - 1);
        part.w = std::clamp(part.w, 1, mBlurred->width() - part.x);
        part.h = std::clamp(part.h, 1, mBlurred->height() - part.y);
        if (!mSprite || !(mSprite->rect() == part) || mSprite->texture() != mBlurred)
            mSprite = std::make_shared<Sprite>("TranslucentBlur", mBlurred, part);
        ui2d::SpriteDraw s;
        s.sprite = mSprite.get();
        s.rect = {d.x, d.y, d.w, d.h};
        s.color = DrawColor(ctx.groupAlpha);
        if (s.color.a > 0) ctx.ui->DrawSprite(s);
    }
    Color dim = dimColor;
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
