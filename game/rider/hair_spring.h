#pragma once
// HairSpring: a ponytail or long hair that swings behind a riding head. Its object is the
// hair's pivot (where it leaves the head); the hair's tip follows the head on a damped
// spring, sagging under gravity and trailing when the head moves, and the pivot turns to
// point at it. Disabled, the hair hangs at rest.
//   {"type": "HairSpring", "tip": [0, -0.3, 0], "stiffness": 90, "damping": 9}
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace kr {

class HairSpring final : public Component {
    KR_COMPONENT(HairSpring)
public:
    Vec3 tip{0, -0.3f, 0};  // rest tip in the pivot's local space
    float stiffness = 90.0f;
    float damping = 9.0f;
    float gravity = 1.5f;    // share of the world's gravity the hair feels
    float maxDegrees = 70.0f;

    HairSpring() = default;
    HairSpring(const HairSpring& o)
        : Component(o), tip(o.tip), stiffness(o.stiffness), damping(o.damping), gravity(o.gravity), maxDegrees(o.maxDegrees) {}

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The tip as simulated, in world space.
    const Vec3& tipPosition() const { return mTip; }

private:
    Vec3 RestTip() const;
    Quat mRest{1, 0, 0, 0};
    Vec3 mTip{0};
    Vec3 mVelocity{0};
    bool mStarted = false;
};

}  // namespace kr
