#pragma once
// AnimationAttack: on the rider model; receives the attack clips' events (HitBegin, HitEnd,
// Bullet, AimBegin, AimEnd) from the rider's Animator and turns them into the windows the
// combat code polls.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class RiderHost;

class AnimationAttack final : public Component {
    KR_COMPONENT(AnimationAttack)
public:
    AnimationAttack() = default;
    AnimationAttack(const AnimationAttack& o) : Component(o) {}

    int CanHit = 0;   // 0 none, 1 hit window open, 2 a hit landed, 3 window closed
    int CanAim = 0;   // 0 none, 1 aim now, 2 stop aiming
    bool CanShoot = false;

    void SetTarget(RiderHost* racer);
    RiderHost* target() const;
    void Reset() { CanHit = 0, CanAim = 0, CanShoot = false; }

    void Start() override;

    void HitBegin() { CanHit = 1; }
    void HitEnd() { CanHit = 3; }
    void Bullet(const std::string& action);
    void AimBegin(const std::string& action);
    void AimEnd(const std::string& action);

private:
    // While the rocket launcher is in hand, only the rocket's own shot counts.
    bool Ignored(const std::string& action) const;
    void Listen();

    Handle<Component> mHostComponent;
    RiderHost* mHost = nullptr;
    bool mListening = false;
};

}  // namespace kr
