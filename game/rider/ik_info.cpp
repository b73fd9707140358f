/*
 * Answers how strongly each limb is pinned, either from a fixed weight or from the animator's
 * mirror flag. The constructors choose the source separately for hands and feet; where a pair
 * mirrors, its fixed weights stay 0 and go unread.
 */
#include "game/rider/ik_info.h"

#include "engine/anim/animator.h"

namespace kr {

IKInfo::IKInfo(Animator* a, AttackType attack, float lh, float rh, float lf, float rf)
    : lhWeight(lh), rhWeight(rh), lfWeight(lf), rfWeight(rf), ani(a), mAttack(attack) {}

IKInfo::IKInfo(Animator* a, AttackType attack, float lh, float rh, bool feetMirror)
    : lhWeight(lh), rhWeight(rh), mFMirror(feetMirror), ani(a), mAttack(attack) {}

IKInfo::IKInfo(Animator* a, AttackType attack, bool handMirror, float lf, float rf)
    : lfWeight(lf), rfWeight(rf), mHMirror(handMirror), ani(a), mAttack(attack) {}

IKInfo::IKInfo(Animator* a, AttackType attack, bool handMirror, bool feetMirror)
    : mHMirror(handMirror), mFMirror(feetMirror), ani(a), mAttack(attack) {}

bool IKInfo::Mirror() const {
    // With no animator the flag reads false, so a mirrored pair falls back to left 1, right 0.
    Animator* a = ani.get();
    return a && a->GetBool("mirror");
}

float IKInfo::LH() const { return mHMirror ? (Mirror() ? 0.0f : 1.0f) : lhWeight; }
float IKInfo::RH() const { return mHMirror ? (Mirror() ? 1.0f : 0.0f) : rhWeight; }
float IKInfo::LF() const { return mFMirror ? (Mirror() ? 0.0f : 1.0f) : lfWeight; }
float IKInfo::RF() const { return mFMirror ? (Mirror() ? 1.0f : 0.0f) : rfWeight; }

}  // namespace kr
