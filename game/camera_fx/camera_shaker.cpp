/*
 * Adds up the running shakes and writes the sum to the object's local position and rotation each
 * late update. Every ShakeInstance keeps its own fade level, wobble clock and phases; Step
 * advances them and recomputes its offsets, which the shaker then reads. Instances are shared with
 * the caller, who can fade one out while the shaker keeps stepping it.
 */
#include "game/camera_fx/camera_shaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace kr {

KR_REGISTER_COMPONENT(CameraShaker);

namespace {

// Smooth, repeatable wobble in [-1, 1]: three incommensurate sines.
float Wobble(float t, float phase) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which is what bounds the result.
    return 0.5f * std::sin(t + phase) + 0.3f * std::sin(2.31f * t + 1.7f * phase) +
           0.2f * std::sin(4.13f * t + 2.9f * phase);
}

float SeedPhase(uint32_t seed, int axis) {
    uint32_t h = seed * 2654435761u + static_cast<uint32_t>(axis) * 40503u;
    h ^= h >> 15;
    // A remainder of 5000 gives about 3.14. The same seed and axis give the same phase again.
    return static_cast<float>(h % 10000u) * 0.000628f;  // 0 .. 2 pi
}

}  // namespace

void ShakeData::VisitFields(FieldVisitor& f, const std::string& prefix) {
    // Builds keys such as "kickShakeData.magnitude". The temporary string lives until its Field
    // call returns.
    auto key = [&](const char* name) { return prefix + "." + name; };
    f.Field(key("magnitude").c_str(), magnitude);
    f.Field(key("roughness").c_str(), roughness);
    f.Field(key("fadeInTime").c_str(), fadeInTime);
    f.Field(key("fadeOutTime").c_str(), fadeOutTime);
    f.Field(key("duration").c_str(), duration);
    f.Field(key("positionInfluence").c_str(), positionInfluence);
    f.Field(key("rotationInfluence").c_str(), rotationInfluence);
}

ShakeInstance::ShakeInstance(const ShakeData& data, uint32_t seed) : mData(data) {
    mPhase = {SeedPhase(seed, 0), SeedPhase(seed, 1), SeedPhase(seed, 2)};
    if (mData.fadeInTime <= 0.0f) {
        mFade = 1.0f;
        mState = State::Sustained;
    }
}

// The fade goes on from its current level, so seconds is the time from full strength: at level
// 0.5, a 0.4 s fade has rate 2.5 and ends after 0.2 s. Zero or less stops at once and clears the
// offsets.
void ShakeInstance::StartFadeOut(float seconds) {
    if (mState == State::Inactive) return;
    if (seconds <= 0.0f) {
        mState = State::Inactive;
        mFade = 0.0f;
        mPosition = mRotation = Vec3(0.0f);
        return;
    }
    mState = State::FadingOut;
    mFadeOutRate = 1.0f / seconds;
}

void ShakeInstance::Step(float dt) {
    switch (mState) {
        case State::FadingIn:
            mFade += dt / std::max(mData.fadeInTime, 1e-4f);
            if (mFade >= 1.0f) {
                mFade = 1.0f;
                mState = State::Sustained;
            }
            break;
        case State::Sustained:
            if (mData.duration > 0.0f) {
                mHeld += dt;
                if (mHeld >= mData.duration) StartFadeOut(mData.fadeOutTime);
            }
            break;
        case State::FadingOut:
            mFade -= dt * mFadeOutRate;
            if (mFade <= 0.0f) {
                mFade = 0.0f;
                mState = State::Inactive;
            }
            break;
        case State::Inactive:
            break;
    }
    // Roughness drives the wobble's clock, so it changes the speed and not the size.
    mTick += dt * mData.roughness;
    const float m = mData.magnitude * mFade;
    const Vec3 w{Wobble(mTick, mPhase.x), Wobble(mTick, mPhase.y), Wobble(mTick, mPhase.z)};
    // With influence 0.1, magnitude 2 and fade 0.5, an axis moves at most 0.1 units.
    mPosition = w * mData.positionInfluence * m;
    mRotation = w * mData.rotationInfluence * m;
}

ShakeHandle CameraShaker::Shake(const ShakeData& data) {
    // A new seed per shake gives two shakes with the same data different phases.
    auto shake = std::make_shared<ShakeInstance>(data, mNextSeed++);
    mShakes.push_back(shake);
    return shake;
}

// LateUpdate adds offsets to this fixed position, not to the current one, so they cannot pile up
// from frame to frame.
void CameraShaker::Start() { mRestPosition = transform()->localPosition(); }

void CameraShaker::LateUpdate() {
    const float dt = Time::deltaTime();
    mPositionOffset = Vec3(0.0f);
    mRotationOffset = Vec3(0.0f);
    for (const ShakeHandle& s : mShakes) {
        s->Step(dt);
        mPositionOffset += s->positionOffset();
        mRotationOffset += s->rotationOffset();
    }
    // Runs after the loop so that erasing does not disturb the iteration. An instance that has
    // just become inactive has fade 0 and added nothing to the sum.
    std::erase_if(mShakes, [](const ShakeHandle& s) { return !s->active(); });
    transform()->setLocalPosition(mRestPosition + mPositionOffset);
    transform()->setLocalEulerAngles(mRotationOffset);
}

}  // namespace kr
