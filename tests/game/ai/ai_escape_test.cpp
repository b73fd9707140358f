// The escape routine and its per-frame steps: the lateral move and the braking.
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using Fit = AIManager::FitType;
using Step = AIManager::EscapeStep;

// The rider under test stands at x 0, z 100 with its front at z 101, inside the first of two
// sections, which start at z -50 and 150. The user begins 100 units behind it, out of its way
// until a test moves one of them.
class Escape : public AITest {
public:
    void SetUp() override {
        AITest::SetUp();
        user = MakeUser({0, 0, 0});
        ai = MakeAI("Rider", {0, 0, 100});
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
    }
    // Places a barrier 2 units deep whose near end lies `ahead` units past the front of a rider at
    // z 100: Block(0, 1, 12) is centred at z 114 and starts at 113. It goes into section 0, so the
    // sections must already exist.
    void Block(float x, float w, float ahead) {
        race.chunks[0].barriers.push_back({{x, 0, 101.0f + ahead + 1.0f}, {w, 1, 2}});
    }
    // The movement the AI racer does each frame: straight to its lane, forward by its speed.
    void Ride() {
        // The lane is taken over in one jump, while z grows by 30 * 0.02 = 0.6 a frame at the
        // starting speed. EscapeBlocks moves neither by itself, so a loop without this step would
        // never reach its target z.
        Vec3 p = ai->transform()->position();
        p.x = ai->mTargetRoadPosX;
        p.z += ai->speed * race.dt;
        ai->transform()->setPosition(p);
    }
    // The extra riders stand at x -5, well to the side of the tested lane. Their names must differ
    // from the tested rider's, because the probe for other riders takes an equal name for the
    // rider itself.
    void MoreRiders(int n) {
        for (int i = 0; i < n; ++i) MakeAI("Other" + std::to_string(i), {-5.0f, 0, 10.0f * float(i)});
    }
    // Looks the manager up through `ai` on each call, so it follows when a test replaces the
    // rider.
    AIManager& M() { return *ai->aiMgr; }
    Runner_Player* user = nullptr;
    Runner_AI* ai = nullptr;
};

// The last section starts at 150 and is 200 long, so z 400 lies in none.
TEST_F(Escape, OutsideEverySectionNothingIsSearched) {
    ai->transform()->setPosition({0, 0, 400});
    Script({});
    M().EscapeBlocks(1.0f);
    EXPECT_EQ(M().mEscapeStep, Step::THINK);
    EXPECT_EQ(Draws(), 0u);
}

// The barrier spans x -0.5 to 0.5 and the rider is 1 wide, so x 1 is the nearest lane to the right
// that clears it. The move ends level with the barrier's centre at z 114. Its speed, about 2.92,
// gives a first step of about 0.058 in one 0.02 second frame.
TEST_F(Escape, AFoundMoveStartsAtOnce) {
    Block(0, 1, 12);
    M().InitEscapeBlocks(Fit::MinMove);
    Script({DrawR(0.5f), DrawR(0.5f), 1u});  // search or brake, the escape search, the side
    M().EscapeBlocks(1.0f);
    EXPECT_EQ(Draws(), 3u);
    EXPECT_EQ(M().mEscapeStep, Step::DOING);
    EXPECT_FLOAT_EQ(M().mEscapeNewPosX, 1.0f);
    EXPECT_FLOAT_EQ(M().mEscapeNewPosZ, 114.0f);
    EXPECT_FLOAT_EQ(M().mEscapeSpeed, 35.0f / 12.0f);
    EXPECT_FLOAT_EQ(ai->mTargetRoadPosX, 0.02f * 35.0f / 12.0f);  // the first step ran
    EXPECT_TRUE(M().mNeedShow);
}

// The same top draw is used for 3 and 4 riders, the two sides of the limit. Both outcomes use one
// draw, so the step reached is what tells searching from braking.
TEST_F(Escape, TheTopDrawBrakesOnlyWithFourOrMoreRidersAlive) {
    struct Case {
        int riders;  // live AI riders, this one included
        bool searches;
    };
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{4, false}, Case{8, false}}) {
        SCOPED_TRACE(c.riders);
        // Each case needs a fresh engine, or riders of the case before would still count as alive.
        // The list is emptied too, since its handles refer to objects of the engine just shut
        // down. The sections are plain records and stay.
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        user = MakeUser({0, 0, 0});
        ai = MakeAI("Rider", {0, 0, 100});
        MoreRiders(c.riders - 1);
        M().InitEscapeBlocks(Fit::MinMove);
        Script({DrawR(1.0f)});
        M().EscapeBlocks(1.0f);
        if (c.searches) {
            EXPECT_EQ(Draws(), 1u);  // the own place is free: a MinMove stay needs no draw
            EXPECT_EQ(M().mEscapeStep, Step::DOING);  // holding the lane for ten units
            EXPECT_FLOAT_EQ(M().mEscapeNewPosZ, 110.0f);
        } else {
            EXPECT_EQ(Draws(), 1u);
            EXPECT_EQ(M().mEscapeStep, Step::SLOWING);
            EXPECT_FLOAT_EQ(M().mSlowDownSpeed, 30.0f * 0.75f);
        }
    }
}

// The wall covers x -6 to 6, so the search fails and the rider brakes to 0.75 * 30 = 22.5. The
// frame limit in the loop turns a brake that never ends into a failed check instead of a hang.
TEST_F(Escape, AFailedSearchBrakesToThreeQuartersThenThinksAgain) {
    Block(0, 12, 15);  // a wall across the road
    M().InitEscapeBlocks(Fit::MinMove);
    Script({DrawR(0.5f), DrawR(0.5f), 0u});
    M().EscapeBlocks(1.0f);
    ASSERT_EQ(M().mEscapeStep, Step::SLOWING);
    EXPECT_FLOAT_EQ(M().mSlowDownSpeed, 22.5f);
    int frames = 0;
    while (M().mEscapeStep == Step::SLOWING && frames < 200) {
        M().EscapeBlocks(1.0f);
        ++frames;
    }
    EXPECT_EQ(M().mEscapeStep, Step::THINK);
    EXPECT_LE(ai->speed, 22.5f);
    EXPECT_NEAR(frames, 76, 1);  // 7.5 units a second less at 5 a second per second, plus the check
}

TEST_F(Escape, AStayHoldsTheLaneForTenUnits) {
    M().InitEscapeBlocks(Fit::MinMove);
    Script({DrawR(0.5f)});
    M().EscapeBlocks(1.0f);
    EXPECT_EQ(M().mEscapeStep, Step::DOING);
    EXPECT_FLOAT_EQ(M().mEscapeNewPosZ, 110.0f);
    int frames = 0;
    while (M().mEscapeStep == Step::DOING && frames < 100) {
        // Moving before the check lets EscapeBlocks see the new place in the same frame. At 0.6 a
        // frame the rider passes z 110 on frame 17, at about 110.2, so the overshoot stays within
        // one step.
        Ride();
        M().EscapeBlocks(1.0f);
        ++frames;
    }
    EXPECT_EQ(M().mEscapeStep, Step::THINK);
    EXPECT_EQ(ai->mTargetRoadPosX, 0.0f);
    EXPECT_GE(ai->transform()->position().z, 110.0f);
    EXPECT_NEAR(ai->transform()->position().z, 110.0f, 0.6f + 1e-3f);
}

TEST_F(Escape, Turn2RoadTable) {
    struct Case {
        const char* name;
        float x;          // the rider's lane
        float posx, posz, speed;
        bool detectUser;
        Vec3 userAt;
        bool racing;
        bool done;
        float xAfter;
    };
    // One step is 10 * 0.02 = 0.2 units. A racing rider is done when its sideways move has ended
    // and its z has reached posz; a move ends on arrival, at the user, or at once with zero speed.
    // From 0.85 a step would give 1.05, so it is clamped to 1. A user at 1.1 would overlap the
    // rider stepping to 0.2, while one at 1.2 would just touch it. A rider that is not racing is
    // done with its lane unchanged, even with posz still ahead.
    const Case cases[] = {
        {"OneStep", 0.0f, 1.0f, 100.0f, 10.0f, true, {0, 0, 0}, true, false, 0.2f},
        {"OneStepLeft", 0.0f, -1.0f, 100.0f, -10.0f, true, {0, 0, 0}, true, false, -0.2f},
        {"CloseEnoughSnaps", 0.95f, 1.0f, 100.0f, 10.0f, true, {0, 0, 0}, true, true, 1.0f},
        {"SnapsButZStillAhead", 0.95f, 1.0f, 110.0f, 10.0f, true, {0, 0, 0}, true, false, 1.0f},
        {"OvershootClamps", 0.85f, 1.0f, 100.0f, 10.0f, true, {0, 0, 0}, true, true, 1.0f},
        {"OvershootClampsLeft", -0.85f, -1.0f, 99.0f, -10.0f, true, {0, 0, 0}, true, true, -1.0f},
        {"UserInTheWayStops", 0.0f, 2.0f, 100.0f, 10.0f, true, {1.1f, 0, 100}, true, true, 0.0f},
        {"UserInTheWayWaitsForZ", 0.0f, 2.0f, 105.0f, 10.0f, true, {1.1f, 0, 100}, true, false, 0.0f},
        {"UserTouchingDoesNotStop", 0.0f, 2.0f, 100.0f, 10.0f, true, {1.2f, 0, 100}, true, false, 0.2f},
        {"KnockedIgnoresTheUser", 0.0f, 2.0f, 100.0f, 10.0f, false, {1.1f, 0, 100}, true, false, 0.2f},
        {"NotRacingIsDone", 0.0f, 2.0f, 120.0f, 10.0f, true, {0, 0, 0}, false, true, 0.0f},
        {"NoSpeedWaitsForZ", 0.0f, 3.0f, 100.5f, 0.0f, true, {0, 0, 0}, true, false, 0.0f},
        {"NoSpeedAtZIsDone", 0.0f, 3.0f, 100.0f, 0.0f, true, {0, 0, 0}, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the lane together with the position, since the previous case may have moved the
        // lane.
        Place(*ai, {c.x, 0, 100});
        user->transform()->setPosition(c.userAt);
        ai->state = c.racing ? Runner_Player::RunnerState::RACING : Runner_Player::RunnerState::STOP;
        // A value other than zero, so that the reset expected for a waiting move without speed can
        // be seen.
        ai->mTouchSpeed = 100.0f;
        M().mNeedShow = false;
        EXPECT_EQ(M().Turn2Road(c.posx, c.posz, c.speed, c.detectUser), c.done);
        EXPECT_FLOAT_EQ(ai->mTargetRoadPosX, c.xAfter);
        if (c.racing) {
            EXPECT_EQ(M().mNeedShow, !c.done);
        }
        // The pending target is checked just for unfinished moves, as a finished one leaves
        // nothing to ride to.
        if (!c.done) {
            EXPECT_EQ(M().mNewPosX, c.posx);
            EXPECT_EQ(M().mNewPosZ, c.posz);
        }
        if (c.speed == 0.0f && !c.done) {
            EXPECT_EQ(ai->mTouchSpeed, 0.0f);
        }
    }
}

// Starting from 0, the first call brings the value to 600. The second, towards the other side,
// must pull it below that; the exact result is left open.
TEST_F(Escape, TheSlideLeansTheRiderTowardsItsMove) {
    ai->mTouchSpeed = 0.0f;
    M().Turn2Road(3.0f, 100.0f, 10.0f, true);
    EXPECT_FLOAT_EQ(ai->mTouchSpeed, 10.0f * 300.0f * 0.2f);
    M().Turn2Road(-3.0f, 100.0f, -10.0f, true);
    EXPECT_LT(ai->mTouchSpeed, 10.0f * 300.0f * 0.2f);
}

// A frame takes off 5 * 0.02 = 0.1. A speed at or below the target is done and is not raised to
// it, and a boosting rider is done at once with its speed untouched.
TEST_F(Escape, SlowDownTable) {
    struct Case {
        float speed, target;
        bool boost;
        bool done;
        float after;
    };
    const Case cases[] = {{30.0f, 22.5f, false, false, 29.9f},
                          {30.0f, 30.0f, false, true, 30.0f},
                          {22.0f, 22.5f, false, true, 22.0f},
                          {30.0f, 22.5f, true, true, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " to " << c.target << (c.boost ? " boosting" : ""));
        ai->speed = c.speed;
        ai->mIsBoost = c.boost;
        EXPECT_EQ(M().SlowDown(c.target), c.done);
        EXPECT_FLOAT_EQ(ai->speed, c.after);
    }
}

// InitEscapeBlocks must reset the step as well as the type, or the rider would go on with a move
// chosen for the old type.
TEST_F(Escape, AnEscapeRestartAbandonsAMoveInProgress) {
    Block(0, 1, 12);
    M().InitEscapeBlocks(Fit::MinMove);
    Script({DrawR(0.5f), DrawR(0.5f), 1u});
    M().EscapeBlocks(1.0f);
    ASSERT_EQ(M().mEscapeStep, Step::DOING);
    M().InitEscapeBlocks(Fit::LeaveUser);
    EXPECT_EQ(M().mEscapeStep, Step::THINK);
    EXPECT_EQ(M().mEscapeType, Fit::LeaveUser);
}

TEST_F(Escape, ARiderDroppingBackGetsOutOfTheWayOfABarrierBeforeReachingIt) {
    // A rider in its back state rides at a barrier in its lane; every draw is 0.5.
    user->transform()->setPosition({3, 0, 150});
    // Set along with the position, because MakeUser left the user's lane at 0.
    user->mTargetRoadPosX = 3.0f;
    user->speed = 30.0f;
    // The near end is 30 units ahead, beyond the 20 unit look-ahead, so the rider meets the
    // barrier while riding and not on the first frame.
    Block(0, 2, 30);
    const AIBarrier barrier = race.chunks[0].barriers[0];
    Script({DrawR(0.5f)});
    ai->aiMgr->SwitchAIStatus(RunnerAIStatus::BACK);
    bool passed = false;
    for (int f = 0; f < 300 && !passed; ++f) {
        ai->aiMgr->Update();
        Ride();
        const Vec3 p = ai->transform()->position();
        // Apart takes a lower edge and a length, hence the half sizes subtracted from each centre.
        // The check follows Ride, so it judges the place the rider really takes in this frame.
        const bool overlap = !AIManager::Apart(p.x - 0.5f, 1.0f, barrier.centre.x - 1.0f, 2.0f) &&
                             !AIManager::Apart(p.z - 1.0f, 2.0f, barrier.centre.z - 1.0f, 2.0f);
        ASSERT_FALSE(overlap) << "frame " << f << " at x " << p.x << " z " << p.z;
        passed = p.z - 1.0f > barrier.centre.z + 1.0f;
    }
    EXPECT_TRUE(passed);
    // Half the barrier's width plus half the rider's, 1 + 0.5, is the least sideways distance that
    // clears it.
    EXPECT_GE(std::fabs(ai->mTargetRoadPosX), 1.5f);
}

}  // namespace
}  // namespace kr

#include "game/ai/ai_debug_lines.h"

namespace kr {
namespace {

// An unfinished Turn2Road leaves a target to draw and a finished one removes it. The seven lines
// are three red ones to the target and four green ones round the look-ahead box.
TEST_F(Escape, DebugLinesShowAPendingTargetAndTheLookAhead) {
    std::vector<AIDebugLine> lines;
    AIDebugLines(*ai, lines);
    EXPECT_TRUE(lines.empty());  // nothing pending
    Place(*ai, {1.0f, 0, 100});
    ASSERT_FALSE(M().Turn2Road(3.0f, 115.0f, 10.0f, true));
    AIDebugLines(*ai, lines);
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The red lines run at x 2.5, 3 and 3.5, the target lane's centre and the rider's two
        // sides there.
        const float x = 3.0f + 0.5f * float(i - 1);
        EXPECT_EQ(lines[size_t(i)].from, Vec3(x, 0, 100));
        EXPECT_EQ(lines[size_t(i)].to, Vec3(x, 0, 115));
        EXPECT_EQ(lines[size_t(i)].color, Color(1, 0, 0, 1));
    }
    // The look-ahead box from the rider's back to 20 units past its front.
    EXPECT_EQ(lines[3].from, Vec3(0.5f, 0, 99));
    EXPECT_EQ(lines[4].to, Vec3(1.5f, 0, 121));
    EXPECT_EQ(lines[6].to, Vec3(0.5f, 0, 99));
    EXPECT_EQ(lines[6].color, Color(0, 1, 0, 1));
    // The first call already stepped the lane from 1 to 1.2, so asking for 1.2 with z past 115
    // meets both conditions and ends the move.
    ai->transform()->setPosition({1.2f, 0, 116});
    ASSERT_TRUE(M().Turn2Road(1.2f, 115.0f, 10.0f, true));
    lines.clear();
    AIDebugLines(*ai, lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kr
