#pragma once
// AnimationSystem: the frame step of every enabled Animator and AimIK, after all Updates
// and before LateUpdate, so cameras and effects see this frame's pose:
//   1. undo last frame's IK (limbs, then aim), so IK never feeds on itself
//   2. each animator: state machine, clip events, pose written to its bones
//   3. each aim solver
//   4. each animator: IK pass handlers, then its limbs (hands can grip what the aim moved)
// Components join in OnEnable and leave in OnDisable; the system adds itself to the engine
// when the first one joins.
#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/system_order.h"

namespace kr {

class Animator;
class AimIK;

class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Get();

    int order() const override { return SystemOrder::kAnimation; }
    void OnAfterUpdate() override;

    // One animation step of dt seconds (game time); OnAfterUpdate passes Time::deltaTime().
    void Step(float dt);

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(AimIK* a);
    void Remove(AimIK* a);
    size_t animatorCount() const;

private:
    AnimationSystem() = default;
    void Compact();

    std::vector<Animator*> animators_;  // null slots wait for Compact
    std::vector<AimIK*> aims_;
    bool stepping_ = false;
};

}  // namespace kr
