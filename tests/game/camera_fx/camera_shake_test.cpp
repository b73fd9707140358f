// Shakes and hit-stop on the real rig prefab.
#include "game/camera_fx/camera_shake.h"

#include <cmath>

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "fx_fixture.h"
#include "game/camera_fx/camera_follow.h"

namespace kr {
namespace {

// Loads the camera rig prefab, starts shakes through CameraShake and steps the engine by hand to
// see their effect. Shakes show up as offsets on the CameraShaker, while a hit-stop shows up as
// CameraFollow's timeScale and then in the global time scale. The tests read those values only
// after Frames or RunFor, because frames are what move the clock and the rig. SetUp gives each
// test its own rig.
class CameraShakeTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        GameObject* rig = InstantiateResource("Camera/CameraRig");
        // A fatal failure in SetUp keeps the test body from running, so the tests use shake_ and
        // shaker_ without checking them again.
        ASSERT_NE(rig, nullptr);
        follow_ = rig->GetComponent<CameraFollow>();
        shake_ = rig->GetComponent<CameraShake>();
        ASSERT_NE(shake_, nullptr);
        shaker_ = shake_->shaker.get();
        ASSERT_NE(shaker_, nullptr);
        // The rig gets one frame before a test body starts, and StartsWithTheIdleWobble expects
        // the idle shake to be active by then.
        Frames(1);
    }
    CameraFollow* follow_ = nullptr;
    CameraShake* shake_ = nullptr;
    CameraShaker* shaker_ = nullptr;
};

TEST_F(CameraShakeTest, StartsWithTheIdleWobble) {
    EXPECT_EQ(CameraShake::get(), shake_);
    EXPECT_EQ(shake_->shakeType, CameraShake::IDLE);
    ASSERT_TRUE(shake_->idleShake());
    EXPECT_TRUE(shake_->idleShake()->active());
    Frames(60);
    EXPECT_GT(glm::length(shaker_->rotationOffset()), 0.0f);
}

// Kicks and hits slow the game to 0.4 within 0.2 s and snap back after 0.25 s of real time,
// whatever the game's own time scale is doing meanwhile.
TEST_F(CameraShakeTest, HitStopFollowsRealTime) {
    for (CameraShake::ShakeType type : {CameraShake::KICK, CameraShake::HIT}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        shake_->Shake(type);
        ASSERT_TRUE(shake_->hitStopRunning());
        // The start time on the real-time clock. The expected curve is measured from it, so slowed
        // game time cannot stretch the result.
        const float start = shake_->mTimeScaleDowncut;
        bool reachedFloor = false;
        while (shake_->hitStopRunning()) {
            Frames(1, 0.01f);
            const float e = Time::realtimeSinceStartup() - start;
            if (e <= CameraShake::HITSTOP_SECONDS) {
                // The scale drops by 3 per second down to a floor: at e = 0.1 it is 0.7, at e =
                // 0.2 it reaches 0.4 and stays there.
                const float expected = std::max(1.0f - 3.0f * e, 0.4f);
                ASSERT_NEAR(follow_->timeScale, expected, 1e-4f);
                // The rig multiplies it into the global scale in the same frame.
                ASSERT_NEAR(Time::timeScale(), expected * follow_->targetViewPoint().timeScale, 1e-4f);
                if (e >= 0.2f) reachedFloor = reachedFloor || std::fabs(follow_->timeScale - 0.4f) < 1e-4f;
            }
            // Bounds the loop as well as the length: a hit-stop that failed to end would fail here
            // instead of spinning.
            ASSERT_LT(e, 0.3f);
        }
        EXPECT_TRUE(reachedFloor);
        EXPECT_FLOAT_EQ(follow_->timeScale, 1.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(CameraShakeTest, ASecondHitDoesNotRestartTheHitStop) {
    shake_->ShakeHit();
    const float first = shake_->mTimeScaleDowncut;
    // Ten frames of 0.01 s put the second hit well inside the first hit-stop. A restart would move
    // the end to about 0.35 s, outside the window checked below.
    RunFor(0.1f, 0.01f);
    shake_->ShakeHit();
    EXPECT_FLOAT_EQ(shake_->mTimeScaleDowncut, first);
    while (shake_->hitStopRunning()) Frames(1, 0.01f);
    const float ended = Time::realtimeSinceStartup() - first;
    EXPECT_GT(ended, 0.25f);
    EXPECT_LT(ended, 0.27f);
}

TEST_F(CameraShakeTest, APauseDuringAHitStopStaysPaused) {
    shake_->ShakeKick();
    RunFor(0.1f, 0.01f);
    ASSERT_TRUE(shake_->hitStopRunning());
    follow_->timeScale = 0.0f;  // the pause layer opens
    // Runs to about 0.6 s after the kick, past the end of the hit-stop, so its closing step has
    // had its chance to overwrite the pause.
    RunFor(0.5f, 0.01f);
    EXPECT_FALSE(shake_->hitStopRunning());
    EXPECT_FLOAT_EQ(follow_->timeScale, 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    follow_->timeScale = 1.0f;  // and closes
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CameraShakeTest, ShakeByTypeStartsTheMatchingShake) {
    struct Case {
        CameraShake::ShakeType type;
        bool idle, kick, hit, hitStop;
    };
    const Case cases[] = {
        {CameraShake::IDLE, true, false, false, false},
        {CameraShake::RUNNING, false, false, false, false},
        {CameraShake::KICK, false, true, false, true},
        {CameraShake::HIT, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // No frame runs between cases, so KICK's hit-stop would still be on when HIT is checked.
        // Zeroing the start time makes each row prove its own hit-stop.
        shake_->mTimeScaleDowncut = 0.0f;
        shake_->Shake(c.type);
        EXPECT_EQ(shake_->shakeType, c.type);
        // The handles are checked together because a new type also lets go of the previous one:
        // RUNNING leaves all three empty although IDLE came just before.
        EXPECT_EQ(bool(shake_->idleShake()), c.idle);
        EXPECT_EQ(bool(shake_->kickShake()), c.kick);
        EXPECT_EQ(bool(shake_->hitShake()), c.hit);
        EXPECT_EQ(shake_->hitStopRunning(), c.hitStop);
    }
}

TEST_F(CameraShakeTest, KickShakeDecaysAndStops) {
    shake_->ReleaseShake();
    // The idle shake must be gone first, or it would add to the offsets and the shake count
    // measured below.
    RunFor(1.0f);  // the idle wobble fades out
    EXPECT_EQ(shaker_->activeShakes(), 0);
    shake_->ShakeKick();
    ShakeHandle kick = shake_->kickShake();
    ASSERT_TRUE(kick);
    float peak = 0.0f;
    float lastFade = 0.0f;
    bool fading = false;
    // The cap of 200 frames, 4 s at 0.02 s each, ends the loop even if the kick never stops.
    for (int i = 0; i < 200 && kick->active(); ++i) {
        Frames(1);
        peak = std::max(peak, glm::length(shaker_->positionOffset()));
        if (kick->state() == ShakeInstance::State::FadingOut) {
            // The comparison starts on the second fading frame, when lastFade also comes from the
            // fade-out.
            if (fading) {
                ASSERT_LE(kick->fade(), lastFade);
            }
            fading = true;
        }
        lastFade = kick->fade();
    }
    EXPECT_TRUE(fading);
    EXPECT_FALSE(kick->active());
    EXPECT_GT(peak, 0.01f);
    Frames(1);
    EXPECT_EQ(shaker_->activeShakes(), 0);
    EXPECT_FLOAT_EQ(glm::length(shaker_->positionOffset()), 0.0f);
    EXPECT_FLOAT_EQ(glm::length(shaker_->transform()->localPosition()), 0.0f);
}

TEST_F(CameraShakeTest, ReleaseFadesOutTheIdleShake) {
    // Keeps its own handle, since idleShake() is empty once the shake is released and the fade
    // could no longer be followed.
    ShakeHandle idle = shake_->idleShake();
    ASSERT_TRUE(idle);
    shake_->ReleaseShake();
    EXPECT_FALSE(shake_->idleShake());
    EXPECT_EQ(idle->state(), ShakeInstance::State::FadingOut);
    RunFor(shake_->idleShakeData.fadeOutTime + 0.1f);
    EXPECT_FALSE(idle->active());
}

}  // namespace
}  // namespace kr
