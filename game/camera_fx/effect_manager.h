#pragma once
// EffectManager: a racer's effects. Set-up puts one instance of each looping or timed effect
// under the racer's anchors ("nitro_l", "nitro_r", "Wind", "Weapon", "Upgrade") and hides
// it; ShowEffect switches slots on and off, optionally for a time. One-shot effects
// (explosions, confetti, pick-up flashes) are spawned from the shared templates and removed
// after their time. The exhaust anchors point their +z the way the exhaust blows (backwards),
// and the flame, streak and smoke effects blow along it.
//
//   effectMgr->Setup(this);                                        // Runner_Player, at assembly
//   effectMgr->ShowEffect(EffectsResource::Dash, true, 5.0f);       // both nitro flames, 5 s
//   effectMgr->ShowEffect(EffectManager::MotoCrash, true, 0.3f, midpoint);
#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/camera_fx/effects_resource.h"

namespace kr {

class EffectManager final : public Component {
    KR_COMPONENT(EffectManager)
public:
    enum Type : int {
        Wind = 0,
        DashL = 1,
        DashR = 2,
        RoadL = 3,
        RoadR = 4,
        SmokeL = 5,
        SmokeR = 6,
        MotoCrash = 7,
        WeaponHit = 8,
        Upgrade = 9,
        DiamondGet = 10,
        MAX = 11,
    };

    struct Effect {
        Handle<GameObject> Trans;  // the instance; null when the slot is empty
        float Time = 0.0f;         // seconds left; 0 = no limit
        bool Show = false;
    };

    EffectManager() = default;
    // The copy has empty slots: set-up fills them for its own racer.
    EffectManager(const EffectManager& other) : Component(other) {}

    Handle<Component> target;
    Handle<Transform> NitroLP, NitroRP, WindP, WeaponP, UpgradeP;
    std::array<Effect, MAX> Efx{};

    // Fills the slots for bike from res (the scene's EffectsResource when null).
    void Setup(Component* bike, EffectsResource* res = nullptr);

    void ShowEffect(Type slot, bool show, float time, std::optional<Vec3> pos = std::nullopt);
    void ShowEffect(EffectsResource::EffectType type, bool show, float time, std::optional<Vec3> pos = std::nullopt);
    void HideEffect(Type slot);
    bool IsShowing(Type slot) const;

    void ShowCarExplode(Transform* pos, float time);
    void ShowConfetti(Transform* pos, float time);
    void ShowRocketGet(Transform* pos, float time);
    void ShowDiamondGet(Transform* pos, float time, bool worldSpace);
    void ShowTeasureBoxLocked(Transform* pos, float time);
    void ShowWeaponEffect(const std::string& name);

    EffectsResource* resource() const { return mRes.get(); }

    void Update() override;

private:
    EffectsResource* Res();
    void MakeSlot(Type slot, EffectsResource::EffectType type, Transform* anchor, bool zeroPose);
    void SetShown(Effect& e, bool show);

    Handle<EffectsResource> mRes;
};

}  // namespace kr
