/*
 * Subscribes to five named clip events on the rider's Animator and turns them into the CanHit,
 * CanAim and CanShoot values. Both SetTarget and Start try to subscribe, and the first try that
 * finds an Animator settles it. The three events that carry an action name are filtered against
 * the target's state, while the two hit events go straight through.
 */
#include "game/rider/animation_attack.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/core/rider_host.h"

namespace kr {

KR_REGISTER_COMPONENT(AnimationAttack);

void AnimationAttack::SetTarget(RiderHost* racer) {
    mHost = racer;
    mHostComponent = racer ? racer->RiderHostComponent() : nullptr;
    Listen();
}

RiderHost* AnimationAttack::target() const { return mHostComponent ? mHost : nullptr; }

void AnimationAttack::Start() { Listen(); }

void AnimationAttack::Listen() {
    // Set only after an Animator is found, so a failed try can be repeated but handlers are not
    // added twice.
    if (mListening) return;
    Animator* animator = GetComponent<Animator>();
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    if (!animator) return;
    mListening = true;
    animator->AddEventHandler("HitBegin", [this](const AnimEvent&) { HitBegin(); }, this);
    animator->AddEventHandler("HitEnd", [this](const AnimEvent&) { HitEnd(); }, this);
    animator->AddEventHandler("Bullet", [this](const AnimEvent& e) { Bullet(e.stringParam); }, this);
    animator->AddEventHandler("AimBegin", [this](const AnimEvent& e) { AimBegin(e.stringParam); }, this);
    animator->AddEventHandler("AimEnd", [this](const AnimEvent& e) { AimEnd(e.stringParam); }, this);
}

bool AnimationAttack::Ignored(const std::string& action) const {
    RiderHost* host = target();
    return host && host->RiderIsRock() && action != "Shoot6";
}

void AnimationAttack::Bullet(const std::string& action) {
    if (!Ignored(action)) CanShoot = true;
}

void AnimationAttack::AimBegin(const std::string& action) {
    if (!Ignored(action)) CanAim = 1;
}

void AnimationAttack::AimEnd(const std::string& action) {
    if (!Ignored(action)) CanAim = 2;
}

}  // namespace kr
