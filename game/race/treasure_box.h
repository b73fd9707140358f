#pragma once
// TreasureBox: the chest the user shoots at during a rocket-boost jump. While shown it rides
// MOVE_DISTANCE ahead of the user, spins, grows from a tenth of its size, and then its aim
// mark sweeps to and fro across it; a rocket that arrives while the mark was stopped in the
// centre zone bursts it into flying diamonds. It runs on real time, so the shooting view's
// slow motion slows the race and not the mark.
//
//   TreasureBox* box = TreasureBox::Of(rm->TBox.get());
//   box->ShowBox(true);            // the racer's shot, 0.3 s after the boost
//   if (box->IsLocked()) ...       // |mark x| < 1
//
// The prefab (Others/TreasureBox) holds the spinning model ("Box"), the mark ("AimMark")
// and the flash the mark shows when it stops in the zone ("AimMark/Locked").
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/core/projectile_targets.h"

namespace kr {

class TreasureBox final : public Component, public TreasureBoxReceiver {
    KR_COMPONENT(TreasureBox)
public:
    static constexpr float MOVE_DISTANCE = 24.0f;
    static constexpr float XMOVE_DISTANCE = 5.0f;
    // Where the box rides relative to the user; the mark's zone; the model's spin; how fast
    // the box grows; how many diamonds a hit lets out.
    static constexpr float BOX_X = -1.2f;
    static constexpr float BOX_RISE = 1.2f;
    static constexpr float LOCK_HALF_WIDTH = 1.0f;
    static constexpr float SPIN_DEGREES_PER_SECOND = 100.0f;
    static constexpr float GROW_PER_SECOND = 3.0f;
    static constexpr int DIAMOND_COUNT = 20;

    TreasureBox() = default;
    TreasureBox(const TreasureBox& o);

    // The box's component on the scene's box object; null when it has none.
    static TreasureBox* Of(GameObject* box);
    // Where a rocket and the HUD's aim mark go: the box's mark, the object itself when it
    // has no box component, null without an object.
    static Transform* AimOf(GameObject* box);

    Handle<GameObject> prefabDiamond;  // the flying diamond
    Handle<Transform> transformX;      // the aim mark; moves along its local x
    Handle<Transform> transformBox;    // the model; spins
    Handle<Transform> lockedMark;      // shown on the mark when a tap stops it in the zone
    float scaleSize = 0.1f;
    bool moveX = false;
    int moveDir = 1;
    float currentMove = -XMOVE_DISTANCE * 0.5f;

    void ShowBox(bool show);
    void ShowX(bool show);
    bool IsLocked() const;
    // The mark stopped in the zone: its flash shows for `seconds` of real time.
    void ShowLocked(float seconds);
    void StartFire() override;

    // TreasureBoxReceiver
    bool TBoxAimed() const override { return IsLocked(); }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PlaceMark();
    void PlayBurst();

    std::string mDiamondPath;
    std::string mBurstName;
    AudioClipPtr mBurst;
    float mLockedLeft = 0.0f;
    bool mHeld = false;  // stopped by a tap
};

}  // namespace kr
