// The chase rig from its real prefab, following a stand-in racer.
#include "game/camera_fx/camera_follow.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "fx_fixture.h"
#include "game/camera_fx/camera_framing.h"

namespace kr {
namespace {

class CameraFollowTest : public RigTest {
protected:
    Transform* Rig() { return follow_->transformRoot.get(); }
};

TEST_F(CameraFollowTest, PrefabWiresTheRigAndEveryViewPointKeepsTheGameRunning) {
    EXPECT_EQ(CameraFollow::get(), follow_);
    ASSERT_TRUE(follow_->transformRoot);
    ASSERT_TRUE(follow_->transformRotation);
    ASSERT_TRUE(follow_->pivotPoint);
    ASSERT_TRUE(follow_->runningCamera);
    EXPECT_EQ(follow_->target.get(), racerObj_->transform());
    struct Case {
        const CameraFollow::ViewPoint* vp;
        bool slowMotion;
    };
    const Case cases[] = {
        {&follow_->startViewPoint, false},      {&follow_->racingCommonViewPoint, false},
        {&follow_->endViewPoint, false},        {&follow_->deadViewPoint, false},
        {&follow_->shootViewPoint, true},       {&follow_->racingBossViewPoint, false},
        {&follow_->endBossViewPoint, false},    {&follow_->deadBossViewPoint, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(follow_->ViewPointName(*c.vp));
        // Just the shooting view may slow the game, and it must stay above zero, since a scale of
        // 0 would freeze it. The other views must be exactly 1.
        if (c.slowMotion) {
            EXPECT_GT(c.vp->timeScale, 0.0f);
            EXPECT_LT(c.vp->timeScale, 1.0f);
            EXPECT_NE(c.vp->scaleType, CameraViewPoint::SCALE_NONE);
        } else {
            EXPECT_EQ(c.vp->timeScale, 1.0f);
        }
        EXPECT_GT(c.vp->fieldView, 20.0f);
    }
    // The start view is applied on the first frame.
    EXPECT_EQ(&follow_->targetViewPoint(), &follow_->startViewPoint);
    EXPECT_FLOAT_EQ(follow_->runningCamera->fieldOfView, follow_->startViewPoint.fieldView);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The camera swings with the steering target: a fraction of the way towards positionR or
// positionL, the fraction being target x / 6.
TEST_F(CameraFollowTest, SteeringTargetSwingsTheCameraSideways) {
    CameraFollow::ViewPoint& vp = follow_->racingCommonViewPoint;
    vp.position = {0, 3, -6};
    vp.positionR = {2, 3, -6};
    vp.positionL = {-4, 3, -6};
    // An immediate switch turns smoothing off, so one frame is enough for the rig to reach each
    // expected position exactly.
    follow_->SwitchViewPoint2(vp, true);
    struct Case {
        bool racing;
        float targetX;
        float expectedOffsetX;
    };
    // The two sides have different reach. A target of 3 is half of 6 and goes half way to the
    // right, 0.5 * 2 = 1, while -3 goes half way to the left, 0.5 * -4 = -2. When the racer is not
    // racing the target is ignored and the offset stays 0.
    const Case cases[] = {
        {true, 3.0f, 1.0f},   {true, 6.0f, 2.0f},  {true, -3.0f, -2.0f}, {true, -6.0f, -4.0f},
        {true, 0.0f, 0.0f},   {false, 3.0f, 0.0f}, {false, -6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "racing " << c.racing << " target " << c.targetX);
        racer_->racing = c.racing;
        racer_->targetRoadPosX = c.targetX;
        racerObj_->transform()->setPosition({1.5f, 0.0f, 40.0f});
        Frames(1);
        EXPECT_NEAR(Rig()->position().x, 1.5f + c.expectedOffsetX, 1e-4f);
        EXPECT_NEAR(Rig()->position().y, 3.0f, 1e-4f);
        // The rig sits at the racer's z plus the view's offset, 40 - 6 = 34, while the pivot stays
        // level with the racer at 40.
        EXPECT_NEAR(Rig()->position().z, 34.0f, 1e-4f);
        EXPECT_NEAR(follow_->pivotPoint->position().z, 40.0f, 1e-4f);
        EXPECT_NEAR(follow_->pivotPoint->position().y, vp.pivotPointUp, 1e-4f);
    }
}

TEST_F(CameraFollowTest, ImmediateSwitchJumpsAndStaysUnsmoothedUntilATimedSwitch) {
    CameraFollow::ViewPoint& to = follow_->deadViewPoint;
    racerObj_->transform()->setPosition({4.0f, 0.0f, 100.0f});
    follow_->SwitchViewPoint2(to, true);
    // At once, inside the call.
    EXPECT_NEAR(Rig()->position().x, 4.0f + to.position.x, 1e-4f);
    EXPECT_NEAR(Rig()->position().z, 100.0f + to.position.z, 1e-4f);
    // A duration of zero or less is what remains after an immediate switch, and no blend is left
    // to run.
    EXPECT_LE(follow_->changeDuration, 0.0f);
    // The target jumps sideways; the rig follows exactly, frame after frame.
    for (float x : {-5.0f, 2.0f, 0.5f}) {
        racerObj_->transform()->setPosition({x, 0.0f, 120.0f});
        Frames(1);
        EXPECT_NEAR(Rig()->position().x, x + to.position.x, 1e-4f);
    }
    // A timed switch smooths x again: one frame moves only part of the way.
    follow_->SwitchViewPoint2(follow_->racingCommonViewPoint, 1.0f);
    racerObj_->transform()->setPosition({-5.0f, 0.0f, 120.0f});
    const float before = Rig()->position().x;
    Frames(1);
    const float after = Rig()->position().x;
    EXPECT_GT(std::fabs(after - before), 0.0f);
    // The rig must have moved, yet still be more than half a unit from its goal. Together the two
    // checks tell smoothing apart from both a jump and a standstill.
    EXPECT_GT(std::fabs(after - (-5.0f + follow_->racingCommonViewPoint.position.x)), 0.5f);
}

TEST_F(CameraFollowTest, TimedSwitchBlendsEveryValue) {
    const CameraFollow::ViewPoint& from = follow_->startViewPoint;
    CameraFollow::ViewPoint& to = follow_->racingCommonViewPoint;
    follow_->SwitchViewPoint2(to, false);  // one second
    EXPECT_EQ(&follow_->prevViewPoint(), &from);
    EXPECT_EQ(&follow_->targetViewPoint(), &to);
    EXPECT_FLOAT_EQ(follow_->changeDuration, 1.0f);
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const float f = std::min(follow_->currentChangeTime / follow_->changeDuration, 1.0f);
        SCOPED_TRACE(testing::Message() << "f " << f);
        // The height lerps; the offset swings round the racer (x is smoothed, not checked).
        const Vec3 swung = SwingOffset(from.position, to.position, f);
        ASSERT_NEAR(swung.y, from.position.y + (to.position.y - from.position.y) * f, 1e-4f);
        ASSERT_NEAR(Rig()->position().y, swung.y, 1e-3f);
        ASSERT_NEAR(Rig()->position().z, swung.z, 1e-3f);
        ASSERT_NEAR(follow_->runningCamera->fieldOfView, from.fieldView + (to.fieldView - from.fieldView) * f, 1e-3f);
        ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);  // scale type 0 leaves the game at full speed
    }
    EXPECT_GE(follow_->currentChangeTime, 1.0f);
    // Switching to the view already targeted, not at once, does not restart the blend.
    const float t = follow_->currentChangeTime;
    follow_->SwitchViewPoint2(to, false);
    EXPECT_FLOAT_EQ(follow_->currentChangeTime, t);
}

// Computes the expected scale apart from the rig. Type 1 runs straight from the previous scale to
// the target: from 1 to 0.3 it is 0.65 half way. Type 2 dips and comes back: with target 0.2 it is
// 0.6 at a quarter, 0.2 at half, 0.6 at three quarters and 1 at the end. Other types stay at 1.
float ExpectedBlendScale(int scaleType, float prevScale, float target, float f) {
    if (scaleType == 1) return prevScale + (target - prevScale) * f;
    if (scaleType == 2) return f <= 0.5f ? 1.0f + (target - 1.0f) * 2.0f * f : target + (1.0f - target) * 2.0f * (f - 0.5f);
    return 1.0f;
}

// The global time scale during a one-second blend, for each scale type.
TEST_F(CameraFollowTest, BlendDrivesTheGlobalTimeScaleByScaleType) {
    struct Case {
        int scaleType;
        float timeScale;
        float lowest;  // the lowest global scale the blend reaches
        float last;    // where it settles after the blend
    };
    const Case cases[] = {{0, 0.2f, 1.0f, 1.0f}, {1, 0.3f, 0.3f, 0.3f}, {2, 0.2f, 0.2f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scaleType " << c.scaleType);
        // Going back to a full-speed view at once clears the scale left by the case before; type
        // 1, for one, ends at 0.3. The blend under test must start from 1.
        follow_->SwitchViewPoint2(follow_->racingCommonViewPoint, true);
        Frames(2);
        ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);
        CameraFollow::ViewPoint& to = follow_->shootViewPoint;
        to.scaleType = c.scaleType;
        to.timeScale = c.timeScale;
        follow_->SwitchViewPoint2(to, 1.0f);
        float lowest = 1.0f;
        while (follow_->currentChangeTime <= follow_->changeDuration) {
            Frames(1);
            const float f = std::min(follow_->currentChangeTime / follow_->changeDuration, 1.0f);
            // The last frame can step past the end of the blend, where the settled scale applies
            // and no longer the curve, so that frame is left out of the comparison.
            if (follow_->currentChangeTime <= follow_->changeDuration) {
                ASSERT_NEAR(Time::timeScale(), ExpectedBlendScale(c.scaleType, 1.0f, c.timeScale, f), 1e-4f);
            }
            lowest = std::min(lowest, Time::timeScale());
        }
        // Frames need not fall exactly on the lowest point of the curve, which for type 2 is the
        // middle of the blend, hence the tolerance.
        EXPECT_NEAR(lowest, c.lowest, 0.03f);
        Frames(10);
        EXPECT_NEAR(Time::timeScale(), c.last, 0.05f);
    }
}

TEST_F(CameraFollowTest, PauseFactorStopsTheGameAtTheNextLateUpdateAndContinueRestoresIt) {
    CameraFollow::ViewPoint& vp = follow_->shootViewPoint;
    vp.scaleType = CameraViewPoint::SCALE_NONE;
    vp.timeScale = 0.5f;
    follow_->SwitchViewPoint2(vp, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // This factor multiplies the view's own scale, so 0.5 * 0 stops the game and 0.5 * 1 brings
    // back the slow motion rather than full speed. Setting it changes nothing until the next
    // frame, as the check right after it shows.
    follow_->timeScale = 0.0f;
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    const float gameTime = Time::time();
    Frames(5);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);  // frozen
    follow_->timeScale = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

// A view point that is not one of the rig's members is copied, and a blend from one outside
// view point to another still starts from the first one's values.
TEST_F(CameraFollowTest, OutsideViewPointsBlendFromTheirOwnValues) {
    CameraFollow::ViewPoint a = follow_->racingCommonViewPoint;
    a.position = {0, 10, -5};
    follow_->SwitchViewPoint2(a, true);
    EXPECT_NEAR(Rig()->position().y, 10.0f, 1e-4f);
    CameraFollow::ViewPoint b = a;
    b.position = {0, 20, -5};
    // The rig now needs two outside views at once, the old one to blend from and the new one to
    // blend to, so storing the second must not overwrite the first.
    follow_->SwitchViewPoint2(b, 1.0f);
    a.position.y = -100.0f;  // the caller's copies may change or go away
    b.position.y = -100.0f;
    EXPECT_FLOAT_EQ(follow_->prevViewPoint().position.y, 10.0f);
    EXPECT_FLOAT_EQ(follow_->targetViewPoint().position.y, 20.0f);
    EXPECT_EQ(follow_->ViewPointName(follow_->targetViewPoint()), "external");
    while (follow_->currentChangeTime < 0.5f) Frames(1);
    // The loop stops on the first frame at or past half a second, so the fraction is taken from
    // the real change time. At exactly one half the height would be 10 + 10 * 0.5 = 15.
    const float f = follow_->currentChangeTime / follow_->changeDuration;
    EXPECT_NEAR(Rig()->position().y, 10.0f + 10.0f * f, 1e-3f);
}

TEST_F(CameraFollowTest, SwitchesAreLogged) {
    // The capture must exist before the switch, because the message is written during that call.
    LogCapture capture;
    follow_->SwitchViewPoint2(follow_->endViewPoint, false);
    EXPECT_TRUE(capture.Contains("endViewPoint"));
}

TEST_F(CameraFollowTest, ADestroyedRigIsForgottenAndLeavesTheGameRunning) {
    // The rig is destroyed while it holds the game paused, which is the hard case: with nothing
    // left to raise the scale again, the game would stay frozen. The frame after Destroy lets the
    // removal take effect before the checks.
    follow_->timeScale = 0.0f;
    Frames(1);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Object::Destroy(follow_->gameObject());
    Frames(1);
    EXPECT_EQ(CameraFollow::get(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace kr
