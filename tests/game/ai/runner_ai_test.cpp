// The AI racer: reach by side, damage per hit, speed and placement; and a field of AI racers
// on a bare stage with the live race controller, started, grouped and regrouped.
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/platform/temp_data_dir.h"
#include "game/ai/ai_dispatch_host.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/run_manager.h"
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using S = RunnerAIStatus;
using Area = Runner_Player::AttackArea;

// The user and the rider start on the same spot, x = 0 and z = 100, so each test first moves
// whichever one it needs elsewhere or overwrites the fields it depends on.
class AIRacer : public AITest {
public:
    void SetUp() override {
        AITest::SetUp();
        user = MakeUser({0, 0, 100});
        ai = MakeAI("Rider", {0, 0, 100});
    }
    Runner_Player* user = nullptr;
    Runner_AI* ai = nullptr;
};

TEST_F(AIRacer, ReachNeedsTheUserRacingAlongsideWithinTheWeaponsDistanceOnThatSide) {
    struct Case {
        const char* name;
        Vec3 user;
        bool userFlying, riderFlying;
        Runner_Player::RunnerState userState;
        bool all, left, right;
    };
    using St = Runner_Player::RunnerState;
    // The limits are exclusive: 2.0 to the side is within reach and 2.5 is not, 1.9 along the road
    // counts as alongside and 2.0 does not. Flying only has to match, so two riders in the air can
    // still hit each other. At equal x the user is on neither side, and only Area::All accepts it.
    const Case cases[] = {
        {"UserOnTheRight", {2.0f, 0, 100}, false, false, St::RACING, true, false, true},
        {"UserOnTheLeft", {-2.0f, 0, 101.9f}, false, false, St::RACING, true, true, false},
        {"ExactlyAtReach", {2.5f, 0, 100}, false, false, St::RACING, false, false, false},
        {"NotSideBySide", {1.0f, 0, 102.0f}, false, false, St::RACING, false, false, false},
        {"SameX", {0.0f, 0, 100}, false, false, St::RACING, true, false, false},
        {"UserFlying", {1.0f, 0, 100}, true, false, St::RACING, false, false, false},
        {"RiderFlying", {1.0f, 0, 100}, false, true, St::RACING, false, false, false},
        {"BothFlying", {1.0f, 0, 100}, true, true, St::RACING, true, false, true},
        {"UserStopped", {1.0f, 0, 100}, false, false, St::STOP, false, false, false},
        {"UserDead", {1.0f, 0, 100}, false, false, St::DEAD, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->transform()->setPosition(c.user);
        user->mIsFlying = c.userFlying;
        ai->mIsFlying = c.riderFlying;
        user->state = c.userState;
        EXPECT_EQ(ai->CanAttack(Area::All), c.all);
        EXPECT_EQ(ai->CanAttack(Area::Left), c.left);
        EXPECT_EQ(ai->CanAttack(Area::Right), c.right);
    }
    ai->weapon = nullptr;  // empty hands reach nobody
    // The last row left the user DEAD. It is put back racing, on the ground and half a unit away,
    // so that only the missing weapon can make the answer false.
    user->state = Runner_Player::RunnerState::RACING;
    user->mIsFlying = ai->mIsFlying = false;
    user->transform()->setPosition({0.5f, 0, 100});
    EXPECT_FALSE(ai->CanAttack(Area::All));
}

TEST_F(AIRacer, AHitIsHalfTheWeaponsPowerPerHitTruncated) {
    TempDataDir data;
    struct Case {
        int power, divisor, expected;
    };
    // The power is divided by the divisor and then halved, dropping the fraction: 80 / 2 / 2 = 20,
    // 45 / 1 / 2 = 22.5 gives 22, and 81 / 4 / 2 = 10.125 gives 10. A divisor of 0 counts as 1, so
    // 30 gives 15.
    for (const Case& c : {Case{80, 2, 20}, Case{40, 1, 20}, Case{45, 1, 22}, Case{81, 4, 10}, Case{30, 0, 15}}) {
        SCOPED_TRACE(testing::Message() << c.power << " / " << c.divisor);
        StoreObject::Def d;
        d.name = "Power Test " + std::to_string(c.power) + "_" + std::to_string(c.divisor);
        d.attr2 = c.divisor;
        d.levels = {{c.power, 0}};
        StoreObject w(d);
        ai->weapon = &w;
        EXPECT_EQ(ai->Power(), c.expected);
    }
    // The weapon was a local of the loop body, so the rider must let go of it before Power() is
    // asked again.
    ai->weapon = nullptr;
    EXPECT_EQ(ai->Power(), 0);
}

TEST_F(AIRacer, IsPlacedExactlyOnItsLaneAndRidesForward) {
    ai->mTargetRoadPosX = 2.3f;
    ai->speed = 30.0f;
    ai->mTouchSpeed = 50.0f;
    // One call is one step of 0.02 s. The rider takes the target lane at once instead of sliding
    // towards it, and moves 30 * 0.02 = 0.6 forward.
    ai->ApplySpeed();
    const Vec3 p = ai->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2.3f);
    EXPECT_FLOAT_EQ(p.z, 100.0f + 30.0f * 0.02f);
    EXPECT_EQ(ai->mTouchSpeed, 50.0f);
    // Close to either road edge the step clears mTouchSpeed, while lane 2.3 above left it at 50.
    // The lane itself is kept and not pulled inwards. The value is set again on each pass because
    // the step before has zeroed it.
    for (float edge : {5.9f, -5.9f}) {
        SCOPED_TRACE(edge);
        ai->mTargetRoadPosX = edge;
        ai->mTouchSpeed = 50.0f;
        ai->ApplySpeed();
        EXPECT_EQ(ai->mTouchSpeed, 0.0f);
        EXPECT_FLOAT_EQ(ai->transform()->position().x, edge);
    }
    // The speed is still 30 here, so it is the state alone that holds the rider in place.
    ai->state = Runner_Player::RunnerState::IDLE;  // neither racing nor stopped: stays
    const Vec3 before = ai->transform()->position();
    ai->ApplySpeed();
    EXPECT_EQ(ai->transform()->position(), before);
}

TEST_F(AIRacer, NeverRidesIntoAnotherRiderOnTheRoad) {
    // The AI at x = 0, z = 0 wants lane `toX` at 30 u/s; another rider (the user here)
    // stands at `other`. Boxes are 1 wide and 2 long.
    struct Case {
        const char* what;
        float toX;
        Vec3 other;
        bool otherFlying;
        float wantX, wantZ, wantSpeed;
    };
    const float step = 30.0f * 0.02f;
    // Boxes overlap when centres are under 1 apart in x and under 2 in z. Lane 1.0 beside a rider
    // at 1.5 would overlap, so x stays 0 while z still advances by 0.6. Behind a rider at z = 2.3
    // the full step would leave only 1.7 between centres, so the AI stops at 2.3 - 2.0 - 0.05 =
    // 0.25 and drops from 30 to the other's 20.
    const Case cases[] = {
        {"sideways into a rider beside: the lane change waits", 1.0f, {1.5f, 0, 0}, false, 0.0f, step, 30.0f},
        {"sideways past a rider well ahead: free", 1.0f, {1.5f, 0, 5.0f}, false, 1.0f, step, 30.0f},
        {"closing on a rider ahead: stops at its tail, takes its speed", 0.0f, {0.5f, 0, 2.3f}, false, 0.0f,
         2.3f - 2.0f - 0.05f, 20.0f},
        {"a rider in the air is no obstacle", 1.0f, {1.5f, 2.0f, 0}, true, 1.0f, step, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ApplySpeed() moves the rider and may lower its speed, so position, speed and target lane
        // are all set anew for each row.
        Place(*ai, {0, 0, 0});
        ai->speed = 30.0f;
        ai->mTargetRoadPosX = c.toX;
        Place(*user, c.other);
        user->speed = 20.0f;
        user->mIsFlying = c.otherFlying;
        ai->ApplySpeed();
        const Vec3 p = ai->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.wantX);
        EXPECT_NEAR(p.z, c.wantZ, 1e-4f);
        EXPECT_FLOAT_EQ(ai->speed, c.wantSpeed);
    }
}

TEST_F(AIRacer, AJumpRisesFallsAndLandsLevel) {
    ai->mIsFlying = true;
    ai->motion.mFlyHeight = 4.0f;
    ai->motion.mFlyTime = 1.0f;
    ai->motion.mCurrentFlyTime = 0.0f;
    ai->speed = 0.0f;
    float top = 0.0f;
    int frames = 0;
    // The cap of 200 frames is about four times the expected flight. A rider that never lands then
    // fails the check below instead of hanging the test.
    while (ai->mIsFlying && frames < 200) {
        ai->ApplySpeed();
        top = std::max(top, ai->transform()->position().y);
        ++frames;
    }
    EXPECT_FALSE(ai->mIsFlying);
    EXPECT_NEAR(top, 4.0f, 0.05f);
    EXPECT_NEAR(frames, 51, 1);  // 50 frames of 0.02 s in the air, then the landing frame
    // Landing must put the height back to exactly zero, hence no tolerance here; a small remainder
    // would leave the rider floating.
    EXPECT_EQ(ai->transform()->position().y, 0.0f);
    EXPECT_NEAR(ai->transform()->localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(AIRacer, SpeedIsLeftToTheStatesExceptWhenBoostingOrStopped) {
    ai->speed = 31.0f;
    ai->UpdateSpeed();
    EXPECT_EQ(ai->speed, 31.0f);
    ai->mIsBoost = true;
    // A boost of 0.03 s outlasts one step of 0.02 s but not two. The first call moves the speed a
    // fifth of the way to 50: 31 + 0.2 * 19 = 34.8. The second finds the time used up, clears the
    // flag, sets the time to exactly 0 and leaves the speed at 34.8.
    ai->motion.mBoostTime = 0.03f;
    ai->UpdateSpeed();
    EXPECT_FLOAT_EQ(ai->speed, Lerp(31.0f, 50.0f, 0.2f));
    const float boosted = ai->speed;
    ai->UpdateSpeed();  // the boost runs out: this frame only ends it
    EXPECT_FALSE(ai->mIsBoost);
    EXPECT_EQ(ai->motion.mBoostTime, 0.0f);
    EXPECT_EQ(ai->speed, boosted);
    // A stopped rider loses 2 percent of its speed per step, so 34.8 becomes about 34.1; it coasts
    // down and does not halt at once.
    ai->state = Runner_Player::RunnerState::STOP;
    ai->UpdateSpeed();
    EXPECT_FLOAT_EQ(ai->speed, boosted * (1.0f - 0.02f));
}

TEST_F(AIRacer, PushesAndKicksSwitchIntoTheKnockedStates) {
    ai->aiMgr->setStatus(S::AUTO);
    ai->PushedSideways();
    EXPECT_EQ(ai->AIStatus(), S::SIDEHIT);
    // The kick arrives while the rider is still in SIDEHIT: a later knock replaces the earlier one
    // without waiting for it to end.
    ai->Kicked();
    EXPECT_EQ(ai->AIStatus(), S::KICKHIT);
}

// A field of AI racers on a bare stage, driven by the live race controller and the engine's
// frames.
class AIField : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Builds the race by hand: the controller, one user and eight riders, each with its own
    // manager. The scripted random source is installed last, just before the first frame, so that
    // the frames draw from a fixed sequence and each run goes the same way.
    void SetUp() override {
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Input::Reset();
        RunManager::level = &RunManager::ProgressionLevel(0);
        GameObject::Create("Bus")->AddComponent<MVCMsgController>();
        manager = GameObject::Create("RunManager")->AddComponent<RunManager>();
        user = Racer<Runner_Player>("Player", {0, 0, 0});
        manager->UserPlayer = user;
        for (int i = 0; i < 8; ++i) {
            // Four lanes each side of the user's, 1.3 apart.
            const float x = 1.3f * float(i < 4 ? i - 4 : i - 3);
            // The lanes run from -5.2 to -1.3 and from 1.3 to 5.2, leaving x = 0 to the user.
            // Boxes 1 wide therefore start 0.3 apart. The start z cycles through 0, 2 and 4.
            Runner_AI* ai = Racer<Runner_AI>("AI" + std::to_string(i), {x, 0, 2.0f * float(i % 3)});
            ai->aiMgr = std::make_unique<AIManager>();
            ai->aiMgr->Setup(ai);  // the live race
            manager->AIPlayers.emplace_back(ai);
        }
        // Varied but fixed draws, repeating.
        std::vector<uint32_t> draws;
        // The sequence begins 13, 7932, 5844.
        for (uint32_t k = 0; k < 97; ++k) draws.push_back((k * 7919u + 13u) % 10007u);
        source_ = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::FromValues(draws));
        scoped_ = std::make_unique<ScopedRandomSource>(*source_);
        Frames(1);
    }
    void TearDown() override {
        // The scoped source refers to *source_, so it is taken down first, while that object still
        // exists.
        scoped_.reset();
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
        Physics::ResetSettings();
    }
    template <typename T>
    T* Racer(const std::string& name, Vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        T* r = g->AddComponent<T>();
        r->ColliderX = 1.0f;
        r->ColliderY = 1.5f;
        r->ColliderZ = 2.0f;
        // The target lane must match the start position, because ApplySpeed() puts a rider
        // straight onto its target lane and would otherwise shift it on the first step.
        r->mTargetRoadPosX = at.x;
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(kFrame);
    }
    Runner_AI* AI(int i) const { return Runner_AI::Of(manager->AIPlayers[size_t(i)].get()); }

    RunManager* manager = nullptr;
    Runner_Player* user = nullptr;
    // As a member it exists before SetUp() runs and lasts until after TearDown().
    TempDataDir data_;
    // Declared before scoped_, which is built on it, so that destruction in reverse order also
    // ends scoped_ first.
    std::unique_ptr<ScriptedRandomSource> source_;
    std::unique_ptr<ScopedRandomSource> scoped_;
};

TEST_F(AIField, StartsInInitThenSpreadsIntoItsGroupsAndRegroups) {
    manager->StartRunning();
    AIDispatchHost* host = manager->GetComponent<AIDispatchHost>();
    ASSERT_NE(host, nullptr);
    Frames(1);  // the dispatcher groups the field on its first frame
    // The dispatcher must point at the controller's own list, not at a copy.
    EXPECT_EQ(host->dispatcher.AIPlayers, &manager->AIPlayers);
    // Indexed by the group's integer value. Only two groups are bounded below; with 2 or 3 riders
    // in each of them, the third is left with 2 to 4 of the eight.
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(AI(i)->AIStatus(), S::INIT);
        ++counts[int(AI(i)->Group)];
    }
    EXPECT_GE(counts[int(AIGroup::Backward)], 2);
    EXPECT_LE(counts[int(AIGroup::Backward)], 3);
    EXPECT_GE(counts[int(AIGroup::Tangle)], 2);
    EXPECT_LE(counts[int(AIGroup::Tangle)], 3);
    // The start-up phase lasts 2 to 4 seconds; then each rider runs its group's state.
    Frames(int(4.1f * 60.0f));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(AI(i)->AIStatus(), S::INIT);
        EXPECT_NE(AI(i)->AIStatus(), S::INVALID);
    }
    // The regrouping wheel turns every 8 to 10 seconds once the front rider has started.
    float lowest = host->dispatcher.mTimeWheel;
    // The wheel counts down, so a rise between two frames marks one regrouping. In 25 seconds a
    // wheel that starts at 10 and stays slow turns at 10 and 20, which is 2 passes. One about to
    // run out turns at 0, 8, 16 and 24, which is 4.
    int passes = 0;
    for (int f = 0; f < 25 * 60; ++f) {
        const float before = host->dispatcher.mTimeWheel;
        Frames(1);
        if (host->dispatcher.mTimeWheel > before) ++passes;
        lowest = std::min(lowest, host->dispatcher.mTimeWheel);
    }
    EXPECT_GE(passes, 2);
    EXPECT_LE(passes, 4);
    // The wheel is wound up again in the frame after it passes zero at the latest, so it may fall
    // below zero by one frame's time and no more.
    EXPECT_GE(lowest, -kFrame);
    // The field spread out around the user: some ahead, some behind.
    int ahead = 0, behind = 0;
    const float uz = user->transform()->position().z;
    for (int i = 0; i < 8; ++i) {
        const float z = AI(i)->transform()->position().z;
        // Riders within 5 units of the user count as neither. All of them started inside that
        // margin, at most 4 ahead, so both counts can only come from the riding itself.
        if (z > uz + 5.0f) ++ahead;
        if (z < uz - 5.0f) ++behind;
        EXPECT_GE(AI(i)->transform()->position().x, -6.0f);
        EXPECT_LE(AI(i)->transform()->position().x, 6.0f);
    }
    EXPECT_GE(ahead, 1);
    EXPECT_GE(behind, 1);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// The race controller's racers and clock with road sections built by hand.
class StageRace final : public AIRace {
public:
    explicit StageRace(RunManager* m) : manager(m) {}
    Runner_Player* User() const override { return manager->UserPlayer.get(); }
    std::vector<Handle<Runner_Player>>* AIPlayers() const override { return &manager->AIPlayers; }
    int ChunkCount() const override { return int(chunks.size()); }
    // The index is not checked here or in the barrier getters: callers must stay below
    // ChunkCount() and BarrierCount().
    bool ChunkStartZ(int i, float& z) const override {
        z = chunks[size_t(i)].z;
        return true;
    }
    int BarrierCount(int c) const override { return int(chunks[size_t(c)].barriers.size()); }
    bool Barrier(int c, int i, AIBarrier& out) const override {
        out = chunks[size_t(c)].barriers[size_t(i)];
        return true;
    }
    // Both times come from the engine's clock, so the riders' timers advance with the frames that
    // RunFrame() drives.
    float DeltaTime() const override { return Time::deltaTime(); }
    float SmoothDeltaTime() const override { return Time::smoothDeltaTime(); }

    RunManager* manager;
    std::vector<TestRace::Chunk> chunks;
};

TEST_F(AIField, OnARoadOfBarriersRidersChangeLanesAndStayOnTheRoad) {
    // The riders hold the address of this local, so no frame may run once the test body has ended.
    StageRace stage(manager);
    for (int k = 0; k < 6; ++k) {
        TestRace::Chunk c{200.0f * float(k) - 50.0f, {}};
        // One barrier every 25 units, 2 wide, in lanes -4, 0 and 4 in turn, with the cycle
        // starting one lane further in each section. The eighth lies 205 past its section's start,
        // 5 units into the next one, which keeps the spacing across the seam: 155, then 180.
        for (int b = 0; b < 8; ++b)
            c.barriers.push_back({{-4.0f + 4.0f * float((b + k) % 3), 0.5f, c.z + 25.0f * float(b) + 30.0f}, {2.0f, 1.0f, 1.0f}});
        stage.chunks.push_back(std::move(c));
    }
    for (int i = 0; i < 8; ++i) {
        AI(i)->race = &stage;
        // SetUp() bound each manager to the live race. The rider and its manager must both be
        // switched to the stage, and before StartRunning(), or they would look at different roads.
        AI(i)->aiMgr->Setup(AI(i), &stage);
    }
    manager->StartRunning();
    std::vector<int> moves(8, 0);
    std::vector<float> lastX(8);
    // Read after StartRunning(), so that a lane set by the start itself does not count as a move.
    for (int i = 0; i < 8; ++i) lastX[size_t(i)] = AI(i)->mTargetRoadPosX;
    for (int f = 0; f < 30 * 60; ++f) {
        Frames(1);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            Runner_AI* ai = AI(i);
            // This counts frames in which the target changed, not whole manoeuvres, so one lane
            // change may add several. That is why only a count above zero is asked for at the end.
            if (ai->mTargetRoadPosX != lastX[size_t(i)]) ++moves[size_t(i)];
            lastX[size_t(i)] = ai->mTargetRoadPosX;
            // These assertions end the test at the first breach; 1800 frames of eight riders could
            // otherwise report thousands of failures.
            ASSERT_GE(ai->transform()->position().x, -6.0f);
            ASSERT_LE(ai->transform()->position().x, 6.0f);
            ASSERT_GE(ai->speed, 0.0f);
        }
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(moves[size_t(i)], 0);  // every rider has steered around something
        EXPECT_EQ(AI(i)->state, Runner_Player::RunnerState::RACING);
        // Reaching 300 in 30 seconds takes an average of only about 10 units a second, so a rider
        // may brake often but must not stay stuck behind a barrier.
        EXPECT_GT(AI(i)->transform()->position().z, 300.0f);  // and kept going
    }
}

}  // namespace
}  // namespace kr
