// The racer on a bare stage: no road, no models, a race controller holding the racers.
#include <cmath>

#include "engine/input/scripted_input.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "tests/game/race/racer_stage.h"

namespace kr {
namespace {

// Samples the speed at 0.5, 1 and 3 seconds of one run: halfway up, at cruising speed, and still
// there two seconds later.
TEST_F(RacerStage, RunUpReachesCruisingSpeedInOneSecondAndHoldsIt) {
    Race();
    struct Point {
        int frames;
        float speed;
    };
    int done = 0;
    for (const Point& p : {Point{30, 15.0f}, Point{60, 30.0f}, Point{180, 30.0f}}) {
        // The frame counts in the table are totals, so each round runs just the difference: 30,
        // then 30, then 120.
        Frames(p.frames - done);
        done = p.frames;
        SCOPED_TRACE(p.frames);
        EXPECT_NEAR(user->speed, p.speed, 0.6f);
    }
    // The first second averages 15 per second and covers 15 units. Two more at 30 add 60, which
    // makes 75, or 30 times 2.5.
    EXPECT_NEAR(user->transform()->position().z, 30.0f * 2.5f, 2.0f);
}

TEST_F(RacerStage, HeldFingerSpeedsUpToAboutMaxAndReleaseFallsBack) {
    Race();
    // Goes a little past the 60 frames of the run-up, so that the gain measured below comes from
    // the finger alone.
    Frames(70);
    auto s = std::make_shared<ScriptedInput>();
    s->Press({640, 200}).Hold(30).Release();
    Script(s);
    // One frame for the press and 30 for the hold, so the speed is read just before the finger
    // lifts.
    Frames(31);
    EXPECT_NEAR(user->speed, 35.0f, 0.5f);
    Frames(32);
    EXPECT_NEAR(user->speed, 30.0f, 0.5f);
}

TEST_F(RacerStage, SlowSwipeOfThirtyPercentMovesTheTargetSixUnits) {
    Race();
    Frames(5);
    auto s = std::make_shared<ScriptedInput>();
    // 384 px over 24 frames: 960 px/s, under the 2000 px/s where the gain starts to grow.
    s->Press({400, 200}).Drag({784, 200}, 24).Hold(1);
    Script(s);
    Frames(26);
    // 384 px is 0.3 of a 1280 px width, and at the lowest gain of 20 that moves the target 0.3 *
    // 20 = 6 units.
    EXPECT_NEAR(user->mTargetRoadPosX, 6.0f, 0.05f);
    // The target jumps with the finger while the racer steers after it, so the racer gets two more
    // seconds to arrive.
    Frames(120);
    EXPECT_NEAR(user->transform()->position().x, 6.0f, 0.05f);
}

TEST_F(RacerStage, TargetAndRacerStayOnTheRoadWhateverTheSwipe) {
    Race();
    auto s = std::make_shared<ScriptedInput>();
    // Swipes far faster than the gain's upper end, one of them ending off the screen. The long
    // holds let the racer itself reach each side, not just its target.
    s->Press({100, 200}).Drag({1200, 200}, 3).Hold(90).Drag({0, 200}, 2).Drag({1280, 200}, 2).Drag({-2000, 200}, 4).Hold(90);
    Script(s);
    float lo = 0, hi = 0;
    for (int i = 0; i < s->length() + 5; ++i) {
        Frames(1);
        lo = std::min({lo, user->mTargetRoadPosX, user->transform()->position().x});
        hi = std::max({hi, user->mTargetRoadPosX, user->transform()->position().x});
    }
    EXPECT_GE(lo, -Runner_Player::ROAD_WIDTH);
    EXPECT_LE(hi, Runner_Player::ROAD_WIDTH);
    // Guards against an empty pass: a racer that ignored the swipes would stay within the limits
    // too.
    EXPECT_LT(lo, -5.0f);
    EXPECT_GT(hi, 5.0f);
}

// The gain is 20 up to 2000 px/s, rises in a line to 30 at 5000 and stays there. The direction
// does not count: -3500 is 1500 over the start, half of the 3000 range, so it gives 25.
TEST_F(RacerStage, TouchSpeedGainGrowsWithFingerSpeed) {
    struct Case {
        float touchSpeed, gain;
    };
    for (const Case& c : {Case{0, 20}, Case{2000, 20}, Case{-3500, 25}, Case{5000, 30}, Case{9000, 30}}) {
        SCOPED_TRACE(c.touchSpeed);
        user->mTouchSpeed = c.touchSpeed;
        EXPECT_FLOAT_EQ(user->TouchSpeed(), c.gain);
    }
}

TEST_F(RacerStage, BoostPullsToFiftyThenFallsTenPerSecondToCruise) {
    Race();
    Frames(70);
    user->SetSpeedUp(50.0f, 1.0f, false);
    // Stops two frames short of the boost's one second, so that the speed is read while it still
    // pulls.
    Frames(58);
    EXPECT_NEAR(user->speed, 50.0f, 0.5f);
    EXPECT_TRUE(user->mIsBoost);
    // The boost ends in a frame; the speed falls back from there.
    Frames(4);
    EXPECT_FALSE(user->mIsBoost);
    const float after = user->speed;
    Frames(30);
    // Half a second at 10 per second takes off 5.
    EXPECT_NEAR(after - user->speed, 5.0f, 0.6f);
    // Over three seconds of falling would take off more than 30, so ending at 30 shows that
    // cruising speed is the floor.
    Frames(200);
    EXPECT_NEAR(user->speed, 30.0f, 0.5f);
}

TEST_F(RacerStage, SecondPadDuringABoostResetsItsTime) {
    Race();
    user->SetSpeedUp(50.0f, 1.5f, false);
    Frames(30);
    user->SetSpeedUp(50.0f, 3.0f, false);
    // The first boost has about 1 second left here. The new time replaces it and is not added,
    // which would give about 4.
    EXPECT_FLOAT_EQ(user->motion.mBoostTime, 3.0f);
    EXPECT_TRUE(user->mIsBoost);
}

// A jump of 1.5 seconds lasts 90 frames, so the first 45 must end at the full height of 12 and the
// rest bring the racer down.
TEST_F(RacerStage, JumpPeaksHalfwayAndLandsAtTheEnd) {
    Race();
    Frames(10);
    user->SetFly(12.0f, 1.5f);
    float peak = 0.0f;
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        peak = std::max(peak, user->transform()->position().y);
    }
    EXPECT_NEAR(user->transform()->position().y, 12.0f, 0.05f);
    // Equal to the height at the halfway frame, so the racer did not rise above it earlier.
    EXPECT_NEAR(peak, 12.0f, 0.05f);
    // One frame more than the second half, so that the landing has been handled.
    Frames(46);
    EXPECT_FALSE(user->mIsFlying);
    EXPECT_FLOAT_EQ(user->transform()->position().y, 0.0f);
}

TEST_F(RacerStage, SteeringIntoAnAiBesideStopsAtItsEdge) {
    Runner_Player* ai = MakeRacer("AI", {2.0f, 0, 0}, true);
    manager->AIPlayers.push_back(ai);
    Race();
    // The AI has to run as well. If it stood, the user would ride on past it and nothing would
    // block the steering.
    ai->StartRunning();
    Frames(2);
    user->mTargetRoadPosX = 5.0f;
    Frames(60);
    // Edges touch: user right edge 0.5 from its centre, AI left edge at 1.5.
    EXPECT_NEAR(user->transform()->position().x, 1.0f, 0.02f);
    // The target is pulled back to the racer too, and is not left at 5 on the far side of the AI.
    EXPECT_NEAR(user->mTargetRoadPosX, user->transform()->position().x, 1e-4f);
}

TEST_F(RacerStage, RidingIntoTheBackOfAnAiTakesItsSpeed) {
    // The AI stands (never started); the user rides up to it from behind, straight at it or
    // offset so that only the corners of the two boxes meet (widths are 1: 0.9 apart).
    for (float offset : {0.0f, 0.9f}) {
        SCOPED_TRACE(offset);
        // Builds a fresh stage for each offset, so user and manager are new and no speed limit
        // carries over from the round before.
        TearDown();
        SetUp();
        Runner_Player* ai = MakeRacer("AI", {offset, 0, 12.0f}, true);
        manager->AIPlayers.push_back(ai);
        Race();
        bool limited = false;
        for (int i = 0; i < 120 && !limited; ++i) {
            Frames(1);
            // A reduceSpeed above zero marks the moment the AI ahead starts to hold the user back.
            limited = user->motion.reduceSpeed > 0.0f;
        }
        ASSERT_TRUE(limited);
        EXPECT_GT(user->motion.reduceSpeed, 9.5f);
        // Cut to the gap: it stops where the two boxes meet, then keeps its place.
        const float meet = ai->transform()->position().z - (ai->ColliderZ + user->ColliderZ) / 2.0f;
        // The two centres are half of each length apart when the boxes touch. With an AI at 12 and
        // both ColliderZ at 2, that is z = 10.
        EXPECT_LE(user->transform()->position().z, meet + 1e-3f);
        Frames(60);
        EXPECT_LE(user->transform()->position().z, meet + 1e-3f);
        // The lower bound makes sure that the user stays close behind and is not thrown back.
        EXPECT_GT(user->transform()->position().z, meet - 0.6f);
    }
}

TEST_F(RacerStage, FlyingUserPassesOverAnAi) {
    Runner_Player* ai = MakeRacer("AI", {0.0f, 0, 12.0f}, true);
    manager->AIPlayers.push_back(ai);
    Race();
    Frames(90);
    ASSERT_LT(user->transform()->position().z, 10.01f);  // held behind it
    user->SetFly(15.0f, 1.5f);
    // 40 of the flight's 90 frames, so the user is still in the air when he is found past the AI.
    Frames(40);
    EXPECT_GT(user->transform()->position().z, ai->transform()->position().z + 2.0f);
}

// A repeated STOP must not announce the end again. The first one already stores the result, which
// counts as a success.
TEST_F(RacerStage, StoppingTwiceEndsTheRaceOnce) {
    int gameOvers = 0;
    MVCMsgController::Instance()->RegisterEvent(EventID::GAME_OVER, [&](const std::any&) { ++gameOvers; }, true);
    Race();
    Frames(10);
    user->SwitchState(Runner_Player::RunnerState::STOP);
    user->SwitchState(Runner_Player::RunnerState::STOP);
    EXPECT_EQ(gameOvers, 1);
    ASSERT_TRUE(manager->result);
    EXPECT_TRUE(manager->result->success);
    Frames(300);
    EXPECT_NEAR(user->speed, 0.0f, 0.5f);
}

// A and B share z = 10 and the user is last at 0. The tie must keep the order of Runners, both in
// the first sort and after the user takes the lead.
TEST_F(RacerStage, StandingsSortByDistanceAndKeepTiesInOrder) {
    Runner_Player* a = MakeRacer("A", {-3.0f, 0, 10.0f}, true);
    Runner_Player* b = MakeRacer("B", {3.0f, 0, 10.0f}, true);
    manager->AIPlayers = {a, b};
    manager->Runners = {a, b, user};
    // Passing true sorts at once, whatever time has gone by since the last sort.
    manager->UpdateStandings(true);
    EXPECT_EQ(a->Standing, 0);
    EXPECT_EQ(b->Standing, 1);
    EXPECT_EQ(user->Standing, 2);
    // Standing counts from zero, so 2 reads as third.
    EXPECT_STREQ(user->StandingStr(), "3rd");
    user->transform()->setPosition({0, 0, 20.0f});
    manager->UpdateStandings(false);  // within the interval: no sort
    EXPECT_EQ(user->Standing, 2);
    // Sets the elapsed time by hand, just past the interval, so that the same unforced call now
    // sorts.
    manager->updateInterval = 0.31f;
    manager->UpdateStandings(false);
    EXPECT_EQ(user->Standing, 0);
    EXPECT_EQ(a->Standing, 1);
    EXPECT_EQ(b->Standing, 2);
}

TEST_F(RacerStage, HitOfExactlyTheRemainingBloodKills) {
    user->blood = user->savedBlood = 120;
    Race();
    // Leaves exactly 1, to show that the racer lives on until the blood reaches 0.
    user->AddBlood(-119);
    EXPECT_EQ(user->blood, 1);
    EXPECT_EQ(user->state, Runner_Player::RunnerState::RACING);
    user->AddBlood(-1);
    EXPECT_EQ(user->blood, 0);
    // Death by lost blood must not be recorded as a crash into a car.
    EXPECT_FALSE(user->isCrashCar);
    EXPECT_EQ(user->state, Runner_Player::RunnerState::DEAD);
    ASSERT_TRUE(manager->result);
    EXPECT_FALSE(manager->result->success);
}

TEST_F(RacerStage, InvincibleUserTakesNoHits) {
    user->blood = 100;
    Race();
    // Invincibility is set up from this power type and a boost whose last argument is true. The
    // plain boosts in the tests above pass false.
    user->mPowerType = 2;
    user->SetSpeedUp(50.0f, 4.0f, true);
    user->AddBlood(-500);
    EXPECT_EQ(user->blood, 100);
    EXPECT_EQ(user->state, Runner_Player::RunnerState::RACING);
}

TEST_F(RacerStage, AiKilledByBloodCountsAsTheUsersKill) {
    Runner_Player* ai = MakeRacer("AI", {3.0f, 0, 5.0f}, true);
    manager->AIPlayers.push_back(ai);
    ai->blood = 40;
    // Race is not called here, so the AI is started by hand before it is hit.
    ai->StartRunning();
    ai->AddBlood(-40);
    EXPECT_EQ(ai->state, Runner_Player::RunnerState::DEAD);
    EXPECT_EQ(user->kills, 1);
    EXPECT_EQ(user->KillReward(), 50);
}

TEST_F(RacerStage, ReviveStandsTenBackOnTheCentreLineAndRestartsTheRunUp) {
    user->blood = user->savedBlood = 150;
    // Starts off the centre line with a matching target, so that the return to x = 0 after the
    // revival can be seen.
    user->transform()->setPosition({3.0f, 0, 0});
    user->mTargetRoadPosX = 3.0f;
    Race();
    Frames(120);
    user->AddBlood(-150);
    ASSERT_EQ(user->state, Runner_Player::RunnerState::DEAD);
    Frames(2);
    const float diedAt = user->transform()->position().z;
    user->Revive();
    // Revive leaves the racer standing. He does not move off until StartRunning is called below.
    EXPECT_EQ(user->state, Runner_Player::RunnerState::IDLE);
    EXPECT_EQ(user->blood, 150);
    EXPECT_FLOAT_EQ(user->transform()->position().x, 0.0f);
    EXPECT_NEAR(user->transform()->position().z, diedAt - 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(user->speed, 0.0f);
    // The target must be reset together with the position, or the racer would steer back towards x
    // = 3 as soon as he runs.
    EXPECT_FLOAT_EQ(user->mTargetRoadPosX, 0.0f);
    user->StartRunning();
    Frames(60);
    // One second after the restart he is at cruising speed, as in a first run-up from rest.
    EXPECT_NEAR(user->speed, 30.0f, 0.6f);
}

}  // namespace
}  // namespace kr
