/*
 * Sets which layers the road bed collides with, and keeps a knocked object's solid collider in
 * step with its body: on while dynamic, off while kinematic.
 */
#include "game/race/road/road_bed.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace kr {

KR_REGISTER_COMPONENT(KnockedSolid);

void RoadBed::SetUpLayers() {
    for (int l = 0; l < kLayerCount; ++l) Physics::IgnoreLayerCollision(LAYER, l, l != LAYER);
}

void KnockedSolid::Awake() {
    mBody = GetComponent<Rigidbody>();
    // The first match wins; with none, mSolid stays null and Knocked and Update do nothing.
    for (Collider* c : GetComponentsInChildren<Collider>(true))
        if (!c->isTrigger() && c->gameObject()->layer() == RoadBed::LAYER) {
            mSolid = c;
            break;
        }
}

void KnockedSolid::Knocked() {
    if (Collider* solid = mSolid.get()) solid->setEnabled(true);
}

void KnockedSolid::Update() {
    Rigidbody* body = mBody.get();
    Collider* solid = mSolid.get();
    if (!body || !solid) return;
    bool knocked = !body->isKinematic();
    if (knocked && transform()->position().y < -LOST_DEPTH) {
        body->setVelocity(kVec3Zero);
        body->setAngularVelocity(kVec3Zero);
        body->setIsKinematic(true);
        // Lets the check below switch the shape off in the same frame the body is parked.
        knocked = false;
    }
    if (solid->enabled() != knocked) solid->setEnabled(knocked);
}

}  // namespace kr
