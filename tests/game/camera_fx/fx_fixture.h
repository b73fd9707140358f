#pragma once
// Shared set-up for the camera, effect and sound tests: a fresh engine with the null audio
// backend and an empty preference store, a fixed frame step, and a stand-in racer.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/aabb.h"
#include "engine/core/resources.h"
#include "engine/platform/temp_data_dir.h"
#include "game/camera_fx/camera_follow.h"
#include "game/core/fx_racer.h"

namespace kr {

// What the race's Runner_Player tells the camera and sounds, settable by a test.
class StandInRacer final : public Component, public FxRacer {
    KR_COMPONENT(StandInRacer)
public:
    bool racing = false;
    float targetRoadPosX = 0.0f;
    const StoreObject* weapon = nullptr;
    float speed = 0.0f;
    bool engineRunning = true;
    bool fallen = false;  // the rider is off the bike, at riderAt
    Vec3 riderAt{0};
    bool crashed = false;  // down from a crash into the truck at truck
    Aabb truck;

    bool FxIsRacing() const override { return racing; }
    float FxTargetRoadPosX() const override { return targetRoadPosX; }
    const StoreObject* FxWeapon() const override { return weapon; }
    float FxSpeed() const override { return speed; }
    bool FxEngineRunning() const override { return engineRunning; }
    bool FxFallenRider(Vec3& at) const override {
        if (fallen) at = riderAt;
        return fallen;
    }
    bool FxCrashedInto(Vec3& lo, Vec3& hi) const override {
        if (crashed) {
            lo = truck.min;
            hi = truck.max;
        }
        return crashed;
    }
};

class FxTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
    }
    void TearDown() override {
        Engine::Shutdown();
        Audio::Shutdown();
        Time::setTimeScale(1.0f);
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Frame(dt);
    }
    // Runs frames until at least `seconds` of unscaled time have passed.
    void RunFor(float seconds, float dt = kFrame) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        Frames(n, dt);
    }

    TempDataDir data_;
};

// The chase rig from its real prefab, following a stand-in racer.
class RigTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        racerObj_ = GameObject::Create("Player");
        racer_ = racerObj_->AddComponent<StandInRacer>();
        GameObject* rig = InstantiateResource("Camera/CameraRig");
        ASSERT_NE(rig, nullptr);
        follow_ = rig->GetComponent<CameraFollow>();
        ASSERT_NE(follow_, nullptr);
        follow_->SetPlayer(racer_);
        Frames(1);
    }

    GameObject* racerObj_ = nullptr;
    StandInRacer* racer_ = nullptr;
    CameraFollow* follow_ = nullptr;
};

}  // namespace kr
