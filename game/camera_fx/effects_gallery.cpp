// "EffectsGallery": every racer effect and one-shot of the effect resources on display, seen
// through the real chase rig, for looking at the effects (kickrider --scene EffectsGallery).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/effect_manager.h"

namespace kr {
namespace {

// With a null parent the local position is also the world position, which is how the ground and
// the treasure box are placed.
GameObject* Box(const char* name, Transform* parent, Vec3 pos, Vec3 size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->meshName = "box";
    r->size = size;
    r->color = color;
    return g;
}

// A racer shell with one of the race's motor models (which carry the effect anchors) and a
// box for a rider.
GameObject* MockBike(const char* name, const char* motor, Vec3 pos) {
    GameObject* bike = GameObject::Create(name);
    bike->transform()->setPosition(pos);
    GameObject* body = GameObject::Create("Body", bike->transform());
    // The model goes under Body, below the bike's root. Setup is given the root and searches deep,
    // so it still reaches the anchors.
    InstantiateResource(std::string("Moto/Run/") + motor, body->transform());
    Box("Rider", body->transform(), {0, 1.35f, -0.15f}, {0.45f, 0.8f, 0.35f}, {0.95f, 0.85f, 0.7f, 1});
    return bike;
}

// Start builds the display and turns on the lasting effects; Update then replays the short ones in
// rounds. The raw pointers are set in Start and used unchecked in Update, so the objects behind
// them must stay alive as long as the director does.
class EffectsGalleryDirector final : public Component {
    KR_COMPONENT(EffectsGalleryDirector)
public:
    void Start() override {
        // Both racers below are given this one resource. If it does not load, Setup gets null and
        // falls back to looking for one in the scene.
        if (GameObject* res = InstantiateResource("Effects/EffectsResource")) mRes = res->GetComponent<EffectsResource>();
        GameObject* racer = MockBike("Racer", "Moto07", {0, 0, 0});
        mRacer = racer->AddComponent<EffectManager>();
        // Setup must precede the ShowEffect calls, which do nothing on empty slots.
        mRacer->Setup(racer->transform(), mRes.get());
        // A time of 0 sets no limit, so these effects stay on for as long as the gallery runs.
        mRacer->ShowEffect(EffectsResource::Dash, true, 0.0f);
        mRacer->ShowEffect(EffectsResource::Wind, true, 0.0f);
        mRacer->ShowEffect(EffectsResource::Road, true, 0.0f);
        GameObject* idle = MockBike("IdleRacer", "Moto02", {-3.2f, 0, 4.0f});
        mIdle = idle->AddComponent<EffectManager>();
        mIdle->Setup(idle->transform(), mRes.get());
        mIdle->ShowEffect(EffectsResource::Smoke, true, 0.0f);
        mWreck = MockBike("Wreck", "Moto10", {-4.0f, 0, 13.0f})->transform();
        mBox = Box("TreasureBox", nullptr, {3.0f, 0.5f, 10.0f}, {1.2f, 1.0f, 1.0f}, {0.75f, 0.5f, 0.2f, 1})->transform();
        // A rocket and a bullet in flight, for the projectile parts.
        mRocket = GameObject::Create("Rocket")->transform();
        mRocket->setPosition({2.0f, 2.5f, -2.0f});
        InstantiateResource("Effects/Projectile/RocketBody", mRocket);
        InstantiateResource("Effects/Projectile/RocketTrail", mRocket);
        mBullet = GameObject::Create("Bullet")->transform();
        mBullet->setPosition({-2.0f, 1.6f, 0.0f});
        InstantiateResource("Effects/Projectile/BulletBody", mBullet);
        // Without a camera rig the display still runs; only the following view is left out.
        if (CameraFollow* cam = CameraFollow::get()) {
            cam->SetPlayer(racer->transform());
            cam->target = racer->transform();
            cam->SwitchViewPoint2(cam->racingCommonViewPoint, true);
        }
    }

    void Update() override {
        mClock += Time::deltaTime();
        mRocket->Translate({0.0f, 0.0f, 12.0f * Time::deltaTime()}, Transform::Space::World);
        mBullet->Translate({0.0f, 0.0f, 40.0f * Time::deltaTime()}, Transform::Space::World);
        // At 40 units a second from z 0, the bullet starts over about once a second.
        if (mBullet->position().z > 40.0f) mBullet->setPosition({-2.0f, 1.6f, 0.0f});
        // Rounds fall due at 0.25 s, 2.25 s, 4.25 s and so on. Adding 2 to mNext, and not to the
        // clock, keeps a late frame from shifting the later rounds.
        if (mClock < mNext) return;
        mNext += 2.0f;
        // This slot has no time limit and is still active from the last round. ShowEffect restarts
        // only a hidden instance, so it is hidden first.
        mIdle->HideEffect(EffectManager::Upgrade);
        mIdle->ShowEffect(EffectManager::Upgrade, true, 0.0f);
        // The 0.6 s run out well before the next round, so the slot is hidden again by then and
        // takes its position and restarts afresh. ShowEffect adds 0.7 to the height, which puts
        // this one at y 1.3.
        mRacer->ShowEffect(EffectManager::WeaponHit, true, 0.6f, Vec3{-1.3f, 0.6f, 4.5f});
        mRacer->ShowEffect(EffectManager::DiamondGet, true, 0.6f, Vec3{1.4f, 0.4f, 5.0f});
        // One-shots get 1.9 s, just under the 2 s between rounds, so that one set is gone before
        // the next is spawned.
        mRacer->ShowCarExplode(mWreck, 1.9f);
        mRacer->ShowConfetti(mBox, 1.9f);
        // ShowRocketGet wants a transform but reads only its position, so an empty object serves
        // as the spot and is removed along with the effect.
        GameObject* spot = GameObject::Create("RocketSpot");
        spot->transform()->setPosition({4.2f, 0.8f, 16.0f});
        mRacer->ShowRocketGet(spot->transform(), 1.9f);
        Object::Destroy(spot, 1.9f);
    }

private:
    Handle<EffectsResource> mRes;
    EffectManager* mRacer = nullptr;
    EffectManager* mIdle = nullptr;
    Transform* mWreck = nullptr;
    Transform* mBox = nullptr;
    Transform* mRocket = nullptr;
    Transform* mBullet = nullptr;
    float mClock = 0.0f;
    float mNext = 0.25f;
};

void BuildGallery(Scene&) {
    GameObject* env = GameObject::Create("Environment");
    auto* e = env->AddComponent<RenderEnvironment>();
    e->fogStart = 40.0f;
    e->fogEnd = 200.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({48, -35, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
    // The road's centre is 0.02 higher than the grass's at equal thickness, so its top shows above
    // the grass and the two surfaces do not flicker into each other. Both run from z -60 to 180.
    Box("Grass", nullptr, {0, -0.06f, 60}, {200, 0.1f, 240}, {0.4f, 0.66f, 0.28f, 1});
    Box("Road", nullptr, {0, -0.04f, 60}, {12, 0.1f, 240}, {0.33f, 0.34f, 0.37f, 1});
    InstantiateResource("Camera/CameraRig");
    GameObject::Create("Director")->AddComponent<EffectsGalleryDirector>();
}

// The initialiser runs at program start and registers the scene by name; the bool exists only to
// give that call a place to run.
[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("EffectsGallery", BuildGallery);
    return true;
}();

}  // namespace
}  // namespace kr
