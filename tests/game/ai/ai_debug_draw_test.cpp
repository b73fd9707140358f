// The --debug-ai hook: which riders of the race's AI array hand their lines to the debug
// lines, and that the frame loop does so only while the switch is on.
#include <gtest/gtest.h>

#include <iterator>

#include "engine/render/debug_lines.h"
#include "game/ai/ai_debug_draw.h"
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

constexpr int kLinesPerRider = 7;  // three along the road, four round the look-ahead box

class AIDebugDrawTest : public AITest {
public:
    void SetUp() override {
        AITest::SetUp();
        DebugLines::Clear();
    }
    void TearDown() override {
        AIDebugDraw::SetEnabled(false, race);
        DebugLines::Clear();
        AITest::TearDown();
    }
    // A rider whose lane finder holds a target; its own updates are off so that frames
    // leave the target as it was set.
    Runner_AI* Pending(const std::string& name, Vec3 at, float targetX, float targetZ) {
        Runner_AI* ai = MakeAI(name, at);
        ai->setEnabled(false);
        ai->aiMgr->mNewPosX = targetX;
        ai->aiMgr->mNewPosZ = targetZ;
        ai->aiMgr->mNeedShow = true;
        return ai;
    }
    static int LinesColoured(const Color& c) {
        int n = 0;
        for (const DebugLine& l : DebugLines::queued()) n += l.color == c;
        return n;
    }
};

TEST_F(AIDebugDrawTest, LiveRidersWithATargetQueueTheirLines) {
    Pending("AI_0", {0, 0, 100}, 2.0f, 130.0f);
    Pending("AI_1", {-3, 0, 80}, -1.0f, 95.0f);
    Runner_AI* dead = Pending("AI_2", {3, 0, 90}, 4.0f, 99.0f);
    dead->state = Runner_Player::RunnerState::DEAD;
    Runner_AI* hidden = Pending("AI_3", {1, 0, 70}, 1.0f, 75.0f);
    hidden->gameObject()->SetActive(false);
    Runner_AI* idle = MakeAI("AI_4", {-1, 0, 60});  // nothing pending
    idle->setEnabled(false);
    race.ais.emplace_back();  // a slot whose racer is gone

    EXPECT_EQ(AIDebugDraw::QueueLines(race.ais), 2 * kLinesPerRider);
    ASSERT_EQ(DebugLines::queued().size(), size_t(2 * kLinesPerRider));
    EXPECT_EQ(LinesColoured(Color(1, 0, 0, 1)), 6);
    EXPECT_EQ(LinesColoured(Color(0, 1, 0, 1)), 8);
    // The first rider's middle target line, from where it is to its target.
    const DebugLine& mid = DebugLines::queued()[1];
    EXPECT_EQ(mid.from, Vec3(2, 0, 100));
    EXPECT_EQ(mid.to, Vec3(2, 0, 130));
    EXPECT_LE(mid.remaining, 0.0f) << "drawn for one frame, then queued afresh";
    for (const DebugLine& l : DebugLines::queued()) {
        EXPECT_NE(l.from.x, 4.0f) << "no line of the dead rider";
        EXPECT_NE(l.to.z, 75.0f) << "no line of the inactive rider";
    }
}

TEST_F(AIDebugDrawTest, FramesQueueLinesOnlyWhileSwitchedOn) {
    Pending("AI_0", {0, 0, 100}, 2.0f, 130.0f);
    Pending("AI_1", {-3, 0, 80}, -1.0f, 95.0f);
    // No renderer runs here, so each frame's lines stay queued to be counted.
    struct Step {
        bool on;
        size_t queuedAfter;
    };
    const Step steps[] = {{false, 0}, {true, 14}, {true, 28}, {false, 28}, {true, 42}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        AIDebugDraw::SetEnabled(steps[i].on, race);
        EXPECT_EQ(AIDebugDraw::enabled(), steps[i].on);
        Engine::Frame(0.02f);
        EXPECT_EQ(DebugLines::queued().size(), steps[i].queuedAfter);
    }
}

TEST_F(AIDebugDrawTest, ARiderWhoseTargetIsReachedDrawsNothing) {
    Runner_AI* ai = Pending("AI_0", {0, 0, 100}, 2.0f, 130.0f);
    ai->aiMgr->mNeedShow = false;
    EXPECT_EQ(AIDebugDraw::QueueLines(race.ais), 0);
    EXPECT_TRUE(DebugLines::queued().empty());
}

}  // namespace
}  // namespace kr
