/*
 * Animates a transform from a base pose that each component takes in Start, so the object must be
 * placed and scaled before then. The drop, the bob and the growth compute each frame's pose from
 * that base and a clock, which keeps errors from adding up. Only the turn builds on the previous
 * frame.
 */
#include "game/screens/store_object_motions.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "game/ui/presenter_registry.h"

KR_REGISTER_COMPONENT_IN(KVL7, StoreObjectDown);
KR_REGISTER_COMPONENT_IN(KVL7, StoreObjectFloat);
KR_REGISTER_COMPONENT_IN(KVL7, StoreObjectRotation);

namespace KVL7 {

using namespace kr;

void StoreObjectDown::Start() {
    // A model resting at y 0 starts at 0.5; the easing then takes away 0 to 0.5, which ends at 0
    // again.
    mRaised = transform()->localPosition() + Vec3(0, HEIGHT, 0);
    transform()->setLocalPosition(mRaised);
}

void StoreObjectDown::Update() {
    if (mTime >= TIME) return;
    // The clamp makes the last step land exactly on TIME and so on the resting place; after that
    // the transform is left alone.
    mTime = std::min(mTime + Time::deltaTime(), TIME);
    transform()->setLocalPosition(mRaised - Vec3(0, easing::BounceOut(mTime, 0, HEIGHT, TIME), 0));
}

void StoreObjectFloat::VisitFields(FieldVisitor& f) {
    f.Field("MOVE_DISTANCE", MOVE_DISTANCE);
    f.Field("MOVE_TIME", MOVE_TIME);
    f.Field("MOVE_TIME2", MOVE_TIME2);
}

void StoreObjectFloat::Start() { mStartY = transform()->localPosition().y; }

void StoreObjectFloat::Update() {
    mTime += Time::deltaTime();
    // The way back also takes MOVE_TIME, so the restart is seamless when MOVE_TIME2 is twice
    // MOVE_TIME, as in the defaults 2 and 4. At 1 s and at 3 s the object is 0.05 down.
    if (mTime > MOVE_TIME2) mTime = 0;
    const float down = mTime < MOVE_TIME
                           ? easing::QuadInOut(mTime, 0, MOVE_DISTANCE, MOVE_TIME)
                           : MOVE_DISTANCE - easing::QuadInOut(mTime - MOVE_TIME, 0, MOVE_DISTANCE, MOVE_TIME);
    Vec3 p = transform()->localPosition();
    p.y = mStartY - down;
    transform()->setLocalPosition(p);
}

void StoreObjectRotation::VisitFields(FieldVisitor& f) { f.Field("rotateSpeed", rotateSpeed); }

void StoreObjectRotation::Start() {
    mStartScale = transform()->localScale();
    transform()->setLocalScale(mStartScale * 0.5f);
}

void StoreObjectRotation::Update() {
    const float dt = Time::deltaTime();
    if (mTime < GROW_TIME) {
        mTime = std::min(mTime + dt, GROW_TIME);
        // The factor runs from 0.5 to 1, passing 1 briefly before it settles.
        transform()->setLocalScale(mStartScale * (0.5f + easing::BackOut(mTime, 0, 0.5f, GROW_TIME)));
    }
    // Turns during the growth too. The default 0.5 gives 30 degrees a second at any frame rate.
    transform()->Rotate(rotateSpeed * 60.0f * dt);
}

}  // namespace KVL7
