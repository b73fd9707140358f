/*
 * Switches a rider's limb bodies between a still state and a thrown figure whose joints are kept
 * by hand. Collect has to come first: it records each body with the nearest body above it and its
 * local pose, and Rest, Fly and Step work from that record. Fly frees and launches the bodies,
 * Step then corrects them on each physics step, and Rest ends the flight and restores the recorded
 * pose.
 */
#include "game/rider/rider_ragdoll.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace kr {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

Rigidbody* BodyAbove(Transform* t, Transform* stop) {
    // The walk includes stop itself, so a body on the rider's own object counts as a parent; for
    // stop it ends at once with null.
    for (Transform* p = t->parent(); p && p != stop->parent(); p = p->parent())
        if (Rigidbody* b = p->gameObject()->GetComponent<Rigidbody>()) return b;
    return nullptr;
}

// Keeps a figure part this high above the road: roughly a limb's half thickness.
constexpr float kGroundClearance = 0.08f;

}  // namespace

bool RiderRagdoll::empty() const {
    for (const Handle<Rigidbody>& b : mBodies)
        if (b) return false;
    return true;
}

bool RiderRagdoll::RootPosition(Vec3& at) const {
    for (const Limb& l : mLimbs)
        if (l.body && !l.parentBody) {
            at = l.body->transform()->position();
            return true;
        }
    return false;
}

void RiderRagdoll::IgnoreRaceLayers() {
    // The range includes the ragdoll's own layer, so limbs do not collide with each other either.
    for (int l = kFirstIgnored; l <= kLastIgnored; ++l) Physics::IgnoreLayerCollision(kLayer, l, true);
}

void RiderRagdoll::Collect(Transform* rider) {
    mBodies.clear();
    mColliders.clear();
    mLimbs.clear();
    if (!rider) return;
    GameObject* go = rider->gameObject();
    for (Rigidbody* b : go->GetComponentsInChildren<Rigidbody>(true)) {
        mBodies.push_back(b);
        // The pose at this moment becomes the one Rest restores, so collect before anything has
        // thrown the limbs.
        mLimbs.push_back({b, BodyAbove(b->transform(), rider), b->transform()->localPosition(),
                          b->transform()->localRotation()});
    }
    for (Collider* c : go->GetComponentsInChildren<Collider>(true)) mColliders.push_back(c);
}

void RiderRagdoll::Rest() {
    mFlying = false;
    if (mBodies.empty() && mColliders.empty()) return;
    IgnoreRaceLayers();
    for (const Handle<Collider>& c : mColliders)
        if (c) {
            c->setEnabled(false);
            c->gameObject()->setLayer(kLayer);
        }
    for (const Limb& l : mLimbs) {
        Rigidbody* b = l.body.get();
        if (!b) continue;
        b->setIsKinematic(true);
        b->gameObject()->setLayer(kLayer);
        // A figure that flew comes back to its bones' places; the animator turns them again.
        b->transform()->SetLocalPositionAndRotation(l.bindLocal, l.bindRotation);
    }
}

void RiderRagdoll::Fly(float groundY) {
    mGroundY = groundY;
    mFlying = true;
    IgnoreRaceLayers();
    for (const Handle<Collider>& c : mColliders)
        if (c) {
            c->gameObject()->setLayer(kLayer);
            c->setEnabled(true);
        }
    for (const Limb& l : mLimbs) {
        Rigidbody* b = l.body.get();
        if (!b) continue;
        b->gameObject()->setLayer(kLayer);
        b->setIsKinematic(false);
        const std::string& n = b->gameObject()->name();
        Transform* t = b->transform();
        const Vec3 fwd = t->forward(), right = t->right(), up = t->up();
        Vec3 v;
        if (StartsWith(n, "thigh_l") || StartsWith(n, "calf_l")) v = fwd * 1.0f - right * 10.0f;
        else if (StartsWith(n, "thigh_r") || StartsWith(n, "calf_r")) v = fwd * 1.0f + right * 10.0f;
        else v = fwd * 7.0f + up * 10.0f;
        b->setVelocity(v);
        if (l.parentBody) {
            // A pinned limb cannot travel, so its throw turns it about its joint instead.
            const Vec3 arm = t->TransformDirection(Vec3(0, -0.2f, 0));
            // Turning rate from arm and throw, cut to a quarter. A 0.2 arm square to a throw of 10
            // gives 2 / 0.04 = 50, so 12.5 radians a second. The floor keeps a vanishing arm from
            // dividing by zero.
            b->setAngularVelocity(glm::cross(arm, v) / std::max(glm::dot(arm, arm), 1e-4f) * 0.25f);
        }
    }
}

void RiderRagdoll::Step() {
    if (!mFlying) return;
    for (const Limb& l : mLimbs) {
        Rigidbody* b = l.body.get();
        if (!b || b->isKinematic()) continue;
        Transform* t = b->transform();
        if (Rigidbody* p = l.parentBody.get()) {
            // The joint: back onto the bone above, moving with it.
            t->setLocalPosition(l.bindLocal);
            // Only place and linear velocity follow the parent; the rotation stays free, so the
            // limb swings about its joint.
            b->setVelocity(p->velocity());
        }
        Vec3 pos = t->position();
        if (pos.y < mGroundY + kGroundClearance) {
            pos.y = mGroundY + kGroundClearance;
            t->setPosition(pos);
            // The damping applies per call, so its strength depends on the step rate: after ten
            // steps on the road about 0.35 of the sliding speed is left. Upward speed is kept, so
            // a limb can still leave the ground.
            Vec3 v = b->velocity();
            // Lands: no bounce, and the road's friction slows the slide.
            v = Vec3(v.x * 0.9f, std::max(0.0f, v.y), v.z * 0.9f);
            b->setVelocity(v);
            b->setAngularVelocity(b->angularVelocity() * 0.8f);
        }
    }
}

}  // namespace kr
