#include <algorithm>
#include <map>

#include "engine/render/render_backend.h"

namespace kr {
namespace {

// Keeps what a GPU would have shown only as far as tests need: each target's clear colour,
// so reading a render texture back gives an image of the right size and background.
class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool gpu() const override { return false; }
    void BeginFrame(int w, int h) override {
        mScreenW = w;
        mScreenH = h;
    }
    void BeginView(const RenderView&, RenderTexture* target, const Vec4&, const ClearParams& clear) override {
        mCurrentTarget = target;
        if (clear.color) mClear[target] = clear.clearColor;
    }
    void DrawSky(const RenderView& view, const SkyParams& sky) override {
        (void)view;
        mClear[mCurrentTarget] = sky.horizon;
    }
    void DrawMeshes(const RenderView&, Mesh&, const Material&, const MeshInstance*, int) override {}
    void RestoreState() override {}
    void EndFrame() override {}
    bool ReadPixels(RenderTexture* target, Image& out) override {
        const int w = target ? target->width() : mScreenW;
        const int h = target ? target->height() : mScreenH;
        if (w <= 0 || h <= 0) return false;
        const Color c = mClear.count(target) ? mClear[target] : Color::Black();
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        out = Image::Filled(w, h, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        return true;
    }

private:
    int mScreenW = 0, mScreenH = 0;
    RenderTexture* mCurrentTarget = nullptr;
    std::map<RenderTexture*, Color> mClear;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace kr
