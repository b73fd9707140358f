#pragma once
// IKInfo: one rider action's attack type and limb IK weights (1 = pinned to the motorbike,
// 0 = free to animate), plus the action's run-time flags. A weight can follow the
// animator's "mirror" flag instead, so a mirrored swing frees the other hand.
#include <string>

#include "engine/core/handle.h"

namespace kr {

class Animator;

class IKInfo {
public:
    enum class AttackType { NONE = 0, ONEFEET = 1, ONEHAND = 2, TWOHAND = 3 };

    IKInfo() = default;
    IKInfo(Animator* ani, AttackType attack, float lh, float rh, float lf, float rf);
    IKInfo(Animator* ani, AttackType attack, float lh, float rh, bool feetMirror);
    IKInfo(Animator* ani, AttackType attack, bool handMirror, float lf, float rf);
    IKInfo(Animator* ani, AttackType attack, bool handMirror, bool feetMirror);

    float lhWeight = 0, rhWeight = 0, lfWeight = 0, rfWeight = 0;
    bool mHMirror = false;
    bool mFMirror = false;
    Handle<Animator> ani;
    AttackType mAttack = AttackType::NONE;

    bool Click = false;
    bool Left = false;
    float Control = 0;

    float LH() const;
    float RH() const;
    float LF() const;
    float RF() const;
    bool Attack() const { return mAttack != AttackType::NONE; }

private:
    bool Mirror() const;
};

}  // namespace kr
