// The "Demo" scene's moving parts. The scene itself is data (assets/scenes/Demo.json, made
// by tools/make_demo_assets.py); these components add what data alone cannot: the animated
// jointed figure, spinning pick-ups and the 2D overlay with a sprite and text.
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/jointed_figure.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/system_order.h"
#include "engine/core/time.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_pass.h"
#include "engine/render/sprite.h"
#include "engine/render/ui2d/ui2d.h"

namespace kr::app {
namespace {

// A figure of boxes that walks on the spot and waves now and then.
class DemoFigure final : public Component {
    KR_COMPONENT(DemoFigure)
public:
    float walkSpeed = 1.0f;
    float waveEvery = 3.0f;

    // Builds the skeleton under this object, then hangs a box on each bone that has a size. The
    // boxes are children of the bones, so whatever moves a bone carries its box along and the
    // boxes need no animation of their own.
    void Awake() override {
        const JointedFigure fig = BuildJointedFigure("Figure", transform());
        for (const FigurePart& part : fig.parts) {
            // A part without a size is a joint only: it moves its children but has nothing to
            // draw.
            if (part.boxSize == Vec3(0)) continue;
            GameObject* box = GameObject::Create(part.bone->name() + "_Box", part.bone);
            box->transform()->setLocalPosition(part.boxCenter);
            auto* r = box->AddComponent<MeshRenderer>();
            r->meshName = "box";
            r->size = part.boxSize;
            r->color = part.color;
        }
        // Sits on the figure's root, not on this component's object.
        mAnimator = fig.root->gameObject()->AddComponent<Animator>();
        // The speed is handed over once, and only if the controller was found; changing walkSpeed
        // later does not reach the animator.
        if (mAnimator->SetController("DemoFigure")) mAnimator->SetFloat("speed", walkSpeed);
    }

    void Update() override {
        mSinceWave += Time::deltaTime();
        if (mAnimator && mSinceWave >= waveEvery) {
            // Starts again from zero, dropping any overshoot, so waves come at least waveEvery
            // seconds apart and the first one only after that wait.
            mSinceWave = 0;
            mAnimator->SetTrigger("wave");
        }
    }

    void VisitFields(FieldVisitor& f) override {
        f.Field("walkSpeed", walkSpeed);
        f.Field("waveEvery", waveEvery);
    }

private:
    // Not owned: the component belongs to the figure's root object. Null until Awake() has run.
    Animator* mAnimator = nullptr;
    float mSinceWave = 0;
};
KR_REGISTER_COMPONENT(DemoFigure);

// Turns its object about an axis and bobs it up and down: a coin waiting to be picked up.
class DemoSpinner final : public Component {
    KR_COMPONENT(DemoSpinner)
public:
    Vec3 degreesPerSecond{0, 180, 0};
    float bob = 0.15f;

    // The resting place is noted once. Update() sets the position from it afresh rather than
    // adding to the last one, so the bobbing cannot drift, but any other move of the object is
    // overwritten.
    void Start() override { mBase = transform()->localPosition(); }
    void Update() override {
        // Scaled by the frame time: 180 degrees a second is 3 degrees in a frame of 1/60 s. World
        // space keeps a tilted object turning about the upright axis.
        transform()->Rotate(degreesPerSecond * Time::deltaTime(), Transform::Space::World);
        // Three radians a second make one bob take about 2.1 s. Adding z shifts the phase, so a
        // row of objects along z moves as a wave instead of in step.
        const float phase = Time::time() * 3.0f + mBase.z;
        transform()->setLocalPosition(mBase + Vec3(0, std::sin(phase) * bob, 0));
    }
    void VisitFields(FieldVisitor& f) override {
        f.Field("degreesPerSecond", degreesPerSecond);
        f.Field("bob", bob);
    }

private:
    Vec3 mBase{0};
};
KR_REGISTER_COMPONENT(DemoSpinner);

// A coin drawn by code: gold disc, darker rim, a bright highlight.
std::shared_ptr<Sprite> MakeCoinSprite() {
    const int n = 64;
    // Starts fully transparent, so the pixels skipped outside the circle stay clear.
    Image img = Image::Filled(n, n, 0, 0, 0, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            // Distance from the middle, measured at the pixel's centre and scaled so that 1 is the
            // edge of the disc.
            const float d = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            if (d > 1.0f) continue;
            uint8_t* p = img.at(x, y);
            const bool rim = d > 0.78f;
            // A piece of a ring, in the one quarter where both x and y are below 28.
            const bool shine = dx < -4 && dy < -4 && d > 0.4f && d < 0.6f;
            p[0] = shine ? 255 : (rim ? 214 : 250);
            p[1] = shine ? 250 : (rim ? 150 : 196);
            p[2] = shine ? 220 : (rim ? 20 : 40);
            // (1 - d) * 32 is the distance to the edge in pixels, so the alpha fades over the last
            // pixel only. At x = 63, y = 32 it is about 0.496, giving 126.
            p[3] = static_cast<uint8_t>(255 * std::min(1.0f, (1.0f - d) * n / 2.0f));
        }
    }
    return Sprite::FromTexture("coin", Texture::FromImage("coin", std::move(img)));
}

// The overlay: a coin counter top-left, a title top-centre, speed bottom-right.
class DemoOverlay final : public Component, public RenderPass {
    KR_COMPONENT(DemoOverlay)
public:
    std::string title = "KICKRIDER";

    DemoOverlay() = default;
    // Copies the title only. The copy gets its own drawing state, makes its own coin at its first
    // draw, and is not registered as a pass until it is enabled.
    DemoOverlay(const DemoOverlay& o) : Component(o), RenderPass(), title(o.title) {}
    // Also removed here, so that the pass list cannot be left with a pointer to a destroyed
    // overlay.
    ~DemoOverlay() override { RenderPasses::Remove(this); }
    void OnEnable() override { RenderPasses::Add(this); }
    void OnDisable() override { RenderPasses::Remove(this); }
    int order() const override { return PassOrder::kSceneOverlay; }
    void VisitFields(FieldVisitor& f) override { f.Field("title", title); }

    void DrawOverlay(int w, int h, bool gpu) override {
        // Made at the first draw and kept, so the pixels are computed once for each overlay.
        if (!mCoin) mCoin = MakeCoinSprite();
        // On a window 1080 pixels tall k is 1.5, so the margin of 16 becomes 24 pixels. Width
        // plays no part in the scale.
        const float k = h / 720.0f;  // designed at 720 pixels tall
        mUi.Begin(w, h, gpu);
        mUi.DrawRect({16 * k, 16 * k, 230 * k, 64 * k}, Color(0.05f, 0.08f, 0.15f, 0.55f));
        mUi.DrawSprite({.sprite = mCoin.get(), .rect = {24 * k, 22 * k, 52 * k, 52 * k}});
        // No real count: it climbs by ten a second, from 1250 to 1280 after three seconds.
        const int coins = 1250 + static_cast<int>(Time::time() * 10);
        mUi.DrawText({.text = std::to_string(coins), .rect = {86 * k, 16 * k, 150 * k, 64 * k}, .size = 40 * k,
                      .alignV = TextAlignV::Middle, .effect = ui2d::TextEffect::Shadow});
        mUi.DrawText({.font = Font::DefaultBold().get(), .text = title, .rect = {0, 18 * k, float(w), 60 * k},
                      .size = 46 * k, .color = Color(1, 0.85f, 0.2f, 1), .alignH = TextAlignH::Center,
                      .effect = ui2d::TextEffect::Shadow, .effectColor = Color(0.35f, 0.1f, 0, 1)});
        // Swings gently between 112 and 128.
        const int speed = 120 + static_cast<int>(8 * std::sin(Time::time()));
        // Starts 320 units from the right edge and is 296 wide, which leaves a margin of 24.
        mUi.DrawText({.text = std::to_string(speed) + " km/h", .rect = {w - 320 * k, h - 90 * k, 296 * k, 70 * k},
                      .size = 52 * k, .alignH = TextAlignH::Right, .alignV = TextAlignV::Bottom,
                      .effect = ui2d::TextEffect::Shadow});
        mUi.End();
    }

private:
    ui2d::Ui2D mUi;
    std::shared_ptr<Sprite> mCoin;
};
KR_REGISTER_COMPONENT(DemoOverlay);

}  // namespace
}  // namespace kr::app
