#pragma once
// CameraShaker: wobbles its own object's local position and rotation with the sum of the
// shakes running on it. A shake starts from a description and returns an instance that can be
// faded out; faded instances are dropped. Runs on game time, so a paused game holds still and
// a hit-stop slows the shake with everything else.
//
//   auto kick = shaker->Shake(kickData);   // fades in, holds, fades out by itself
//   auto idle = shaker->Shake(idleData);   // duration 0: runs until StartFadeOut
//   idle->StartFadeOut(0.3f);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace kr {

struct ShakeData {
    float magnitude = 1.0f;   // overall strength
    float roughness = 10.0f;  // how fast it wobbles
    float fadeInTime = 0.1f;
    float fadeOutTime = 0.5f;
    float duration = 0.0f;    // > 0: held this long after fading in, then fades out; 0: until faded out
    Vec3 positionInfluence{0.1f, 0.1f, 0.1f};  // units at magnitude 1
    Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};  // degrees at magnitude 1

    void VisitFields(FieldVisitor& f, const std::string& prefix);
};

class ShakeInstance {
public:
    enum class State { FadingIn, Sustained, FadingOut, Inactive };

    ShakeInstance(const ShakeData& data, uint32_t seed);

    void StartFadeOut(float seconds);
    State state() const { return mState; }
    bool active() const { return mState != State::Inactive; }
    // 0..1: how much of the shake is applied now.
    float fade() const { return mFade; }
    const Vec3& positionOffset() const { return mPosition; }
    const Vec3& rotationOffset() const { return mRotation; }

    void Step(float dt);

private:
    ShakeData mData;
    State mState = State::FadingIn;
    float mFade = 0.0f;
    float mFadeOutRate = 0.0f;
    float mHeld = 0.0f;
    float mTick = 0.0f;
    Vec3 mPhase{0, 0, 0};
    Vec3 mPosition{0, 0, 0};
    Vec3 mRotation{0, 0, 0};
};

using ShakeHandle = std::shared_ptr<ShakeInstance>;

class CameraShaker final : public Component {
    KR_COMPONENT(CameraShaker)
public:
    CameraShaker() = default;
    // The copy shakes nothing yet.
    CameraShaker(const CameraShaker& other) : Component(other) {}

    ShakeHandle Shake(const ShakeData& data);
    int activeShakes() const { return static_cast<int>(mShakes.size()); }
    const Vec3& positionOffset() const { return mPositionOffset; }
    const Vec3& rotationOffset() const { return mRotationOffset; }

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<ShakeHandle> mShakes;
    Vec3 mRestPosition{0, 0, 0};
    Vec3 mPositionOffset{0, 0, 0};
    Vec3 mRotationOffset{0, 0, 0};
    uint32_t mNextSeed = 1;
};

}  // namespace kr
