/*
 * Simulates one point, the hair's tip, on a damped spring and turns the pivot to aim at it.
 * OnEnable must run first: it records the rest rotation once and puts the tip at rest. LateUpdate
 * then integrates the tip in world space and works out the swing in the parent's space before
 * writing the local rotation.
 */
#include "game/rider/hair_spring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace kr {

KR_REGISTER_COMPONENT(HairSpring);

void HairSpring::VisitFields(FieldVisitor& f) {
    f.Field("tip", tip);
    f.Field("stiffness", stiffness);
    f.Field("damping", damping);
    f.Field("gravity", gravity);
    f.Field("maxDegrees", maxDegrees);
}

// Where the tip would be with the hair at rest, from the parent and the rest rotation.
Vec3 HairSpring::RestTip() const {
    const Transform* t = transform();
    const Vec3 local = t->localPosition() + mRest * (tip * t->localScale());
    return t->parent() ? t->parent()->TransformPoint(local) : local;
}

void HairSpring::OnEnable() {
    if (!mStarted) mRest = transform()->localRotation();
    mStarted = true;
    mTip = RestTip();
    mVelocity = Vec3(0);
}

void HairSpring::OnDisable() {
    if (mStarted) transform()->setLocalRotation(mRest);
}

void HairSpring::LateUpdate() {
    // Caps the step at 0.05 s so a long frame can't throw the spring far off; a zero step leaves
    // the pose as it is.
    const float dt = std::min(Time::deltaTime(), 0.05f);
    if (dt <= 0) return;
    Transform* t = transform();
    const Vec3 rest = RestTip();
    const Vec3 accel = (rest - mTip) * stiffness - mVelocity * damping + Physics::gravity() * gravity;
    mVelocity += accel * dt;
    mTip += mVelocity * dt;
    // Keep the hair its own length from the pivot.
    const Vec3 pivot = t->position();
    const float length = glm::length(rest - pivot);
    Vec3 dir = mTip - pivot;
    if (glm::length(dir) < 1e-5f) dir = rest - pivot;
    mTip = pivot + glm::normalize(dir) * length;

    // Turn from the rest pose towards the tip, no further than maxDegrees.
    const Transform* parent = t->parent();
    const Quat parentRot = parent ? parent->rotation() : Quat(1, 0, 0, 0);
    const Vec3 restDir = glm::inverse(parentRot) * (rest - pivot);
    const Vec3 nowDir = glm::inverse(parentRot) * (mTip - pivot);
    Quat swing = FromToRotation(restDir, nowDir);
    // q and -q are the same turn, so abs(w) yields the shorter angle. With a limit of 70, a
    // 140-degree swing is slerped by 0.5.
    const float angle = glm::degrees(2.0f * std::acos(std::clamp(std::abs(swing.w), 0.0f, 1.0f)));
    if (angle > maxDegrees) swing = glm::slerp(Quat(1, 0, 0, 0), swing, maxDegrees / angle);
    t->setLocalRotation(swing * mRest);
}

}  // namespace kr
