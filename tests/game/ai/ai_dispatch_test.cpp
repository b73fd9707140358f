// The dispatcher: sorting, the first grouping, the regrouping timer and a regrouping pass.
#include <algorithm>

#include "game/ai/ai_dispatch_manager.h"
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using G = AIGroup;
using S = RunnerAIStatus;

class Dispatcher : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        MakeUser({0, 0, 100});
    }
    Runner_AI* At(int i) const { return Runner_AI::Of(race.ais[size_t(i)].get()); }
    AIDispatchManager dispatcher{&race};
};

TEST_F(Dispatcher, SetupSortsFrontmostFirstAndGroupsFromTheRear) {
    struct Case {
        int riders;
        int tangle, back;
        std::vector<G> frontToRear;
    };
    const Case cases[] = {
        {5, 2, 2, {G::Lead, G::Tangle, G::Tangle, G::Backward, G::Backward}},
        {5, 3, 2, {G::Tangle, G::Tangle, G::Tangle, G::Backward, G::Backward}},
        {5, 3, 3, {G::Tangle, G::Tangle, G::Backward, G::Backward, G::Backward}},
        {2, 2, 2, {G::Backward, G::Backward}},
        {2, 3, 3, {G::Backward, G::Backward}},
        {8, 3, 3, {G::Lead, G::Lead, G::Tangle, G::Tangle, G::Tangle, G::Backward, G::Backward, G::Backward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.riders << " riders, tangle " << c.tangle << ", back " << c.back);
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        MakeUser({0, 0, 100});
        // Made in a mixed order: z = 10 * ((3 k) mod n).
        for (int k = 0; k < c.riders; ++k)
            MakeAI("AI" + std::to_string(k), {0, 0, 10.0f * float((3 * k) % c.riders)});
        Script({DrawI(c.tangle, 2), DrawI(c.back, 2), DrawI(9, 8)});
        AIDispatchManager d(&race);
        d.Setup(&race.ais, race.user.get());
        EXPECT_EQ(Draws(), 3u);
        EXPECT_EQ(d.mTimeWheel, 9.0f);
        EXPECT_EQ(d.mSaveLiveCount, c.riders);
        ASSERT_EQ(race.ais.size(), size_t(c.riders));  // the race's own array, sorted in place
        for (int i = 0; i < c.riders; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(race.ais[size_t(i)]->transform()->position().z, 10.0f * float(c.riders - 1 - i));
            EXPECT_EQ(At(i)->Group, c.frontToRear[size_t(i)]);
            EXPECT_EQ(At(i)->AIStatus(), S::INVALID);  // the state machines wait for the start
        }
    }
}

TEST_F(Dispatcher, MissingRacersSortLastAndTakeNoGroupPlace) {
    MakeAI("A", {0, 0, 5});
    MakeAI("B", {0, 0, 30});
    MakeAI("C", {0, 0, 20});
    race.ais.insert(race.ais.begin() + 1, Handle<Runner_Player>());
    Script({DrawI(2, 2), DrawI(2, 2), DrawI(8, 8)});
    dispatcher.Setup(&race.ais, race.user.get());
    ASSERT_EQ(race.ais.size(), 4u);
    EXPECT_FALSE(race.ais[3]);
    EXPECT_EQ(At(0)->gameObject()->name(), "B");
    EXPECT_EQ(At(0)->Group, G::Tangle);
    EXPECT_EQ(At(1)->Group, G::Backward);
    EXPECT_EQ(At(2)->Group, G::Backward);
}

class DispatcherTimer : public Dispatcher {
protected:
    void SetUp() override {
        Dispatcher::SetUp();
        for (int k = 0; k < 4; ++k) MakeAI("AI" + std::to_string(k), {0, 0, 10.0f * float(4 - k)});
        Script({DrawI(2, 2), DrawI(2, 2), DrawI(10, 8)});
        dispatcher.Setup(&race.ais, race.user.get());
        for (int k = 0; k < 4; ++k) At(k)->aiMgr->setStatus(S::AUTO);
    }
};

TEST_F(DispatcherTimer, DoesNotRunWhileTheFrontRiderIsStartingUp) {
    for (S s : {S::INVALID, S::INIT}) {
        SCOPED_TRACE(ToString(s));
        At(0)->aiMgr->setStatus(s);
        At(2)->state = Runner_Player::RunnerState::DEAD;  // a live change is not seen either
        for (int f = 0; f < 1000; ++f) dispatcher.Update();
        EXPECT_EQ(dispatcher.mTimeWheel, 10.0f);
        EXPECT_EQ(dispatcher.mSaveLiveCount, 4);
        At(2)->state = Runner_Player::RunnerState::RACING;
    }
}

TEST_F(DispatcherTimer, RunsDownByTheFrameTimeAndEachLiveChangeTakesFourSeconds) {
    dispatcher.mTimeWheel = 20.0f;  // room for several changes before a pass
    dispatcher.Update();
    EXPECT_FLOAT_EQ(dispatcher.mTimeWheel, 20.0f - 0.02f);
    At(1)->state = Runner_Player::RunnerState::DEAD;
    dispatcher.Update();
    EXPECT_FLOAT_EQ(dispatcher.mTimeWheel, 20.0f - 4.0f - 0.04f);
    EXPECT_EQ(dispatcher.mSaveLiveCount, 3);
    dispatcher.Update();  // no further change
    EXPECT_FLOAT_EQ(dispatcher.mTimeWheel, 20.0f - 4.0f - 0.06f);
    // Two changes in two frames: a second kill, then a revive.
    At(2)->state = Runner_Player::RunnerState::DEAD;
    dispatcher.Update();
    At(1)->state = Runner_Player::RunnerState::RACING;
    dispatcher.Update();
    EXPECT_FLOAT_EQ(dispatcher.mTimeWheel, 20.0f - 12.0f - 0.10f);
    EXPECT_EQ(dispatcher.mSaveLiveCount, 3);
}

TEST_F(DispatcherTimer, NoDrawUntilTheWheelRunsOutThenOnePassAndANewWait) {
    const size_t before = Draws();
    race.dt = 0.5f;
    for (int f = 0; f < 20; ++f) dispatcher.Update();  // 10 s: the wheel is at 0, not below
    EXPECT_EQ(Draws(), before);
    EXPECT_FLOAT_EQ(dispatcher.mTimeWheel, 0.0f);
    dispatcher.Update();
    EXPECT_GT(Draws(), before);
    EXPECT_GE(dispatcher.mTimeWheel, 8.0f);
    EXPECT_LE(dispatcher.mTimeWheel, 10.0f);
}

TEST_F(Dispatcher, CountsAndPicksSeeOnlyRacingRiders) {
    Runner_AI* a = MakeAI("A", {0, 0, 30});
    Runner_AI* b = MakeAI("B", {0, 0, 20});
    Runner_AI* c = MakeAI("C", {0, 0, 10});
    dispatcher.AIPlayers = &race.ais;
    for (Runner_AI* ai : {a, b, c}) ai->Group = G::Tangle;
    b->state = Runner_Player::RunnerState::STOP;
    c->aiMgr->setStatus(S::ATTACK);
    EXPECT_EQ(dispatcher.TangleCount(), 2);  // the attacker still counts
    EXPECT_EQ(dispatcher.LeadCount(), 0);
    Script({DrawI(0, 0)});
    EXPECT_EQ(dispatcher.RandomTangle(), a);  // B is stopped and C attacks: only A
    EXPECT_EQ(Draws(), 1u);
    EXPECT_EQ(dispatcher.RandomLead(), nullptr);
    EXPECT_EQ(Draws(), 1u);  // an empty pick draws nothing
    c->Group = G::Backward;
    Script({DrawI(0, 0)});
    EXPECT_EQ(dispatcher.RandomBack(), c);  // an attacker can leave through the back step
}

// One regrouping pass with every draw scripted, the states' own entry draws included.
struct RegroupCase {
    const char* name;
    std::vector<std::pair<G, S>> before;
    std::vector<uint32_t> draws;
    std::vector<std::pair<G, S>> after;
    float wheel;
};

class DispatcherPass : public Dispatcher, public testing::WithParamInterface<RegroupCase> {};

TEST_P(DispatcherPass, MovesTheRidersTheDrawsChoose) {
    const RegroupCase& c = GetParam();
    for (size_t i = 0; i < c.before.size(); ++i) {
        Runner_AI* ai = MakeAI("AI" + std::to_string(i), {0, 0, 100.0f - float(i)});
        ai->Group = c.before[i].first;
        ai->aiMgr->setStatus(c.before[i].second);
    }
    dispatcher.AIPlayers = &race.ais;
    dispatcher.mSaveLiveCount = int(c.before.size());
    dispatcher.mTimeWheel = 0.01f;
    Script(c.draws);
    dispatcher.Update();
    EXPECT_EQ(Draws(), c.draws.size());
    EXPECT_EQ(dispatcher.mTimeWheel, c.wheel);
    for (size_t i = 0; i < c.after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(int(i))->Group, c.after[i].first) << ToString(At(int(i))->Group);
        EXPECT_EQ(At(int(i))->AIStatus(), c.after[i].second) << ToString(At(int(i))->AIStatus());
    }
}

const uint32_t H = DrawR(0.5f);  // a neutral draw for the entered states' own fields

INSTANTIATE_TEST_SUITE_P(
    Table, DispatcherPass,
    testing::Values(
        // Eight riders (targets 4, 3, 3): a leader falls back to wait, the crowded tangle
        // sheds one rider back and a second one back too, and a back rider moves up to lead.
        RegroupCase{"EightRiders",
                    {{G::Lead, S::LEAD}, {G::Lead, S::LEAD}, {G::Lead, S::LEAD}, {G::Tangle, S::AUTO},
                     {G::Tangle, S::AUTO}, {G::Tangle, S::AUTO}, {G::Backward, S::BACK}, {G::Backward, S::BACK}},
                    {DrawI(9, 8), DrawI(1, 0), DrawR(0.1f), H, H,             // lead step: AI1 waits
                     DrawR(0.3f), DrawI(2, 0), H, H,                          // tangle: AI4 back
                     DrawI(0, 0), DrawR(0.2f), H, H,                          // second pick: AI1 back
                     DrawI(3, 0), H, H, H, H,                                 // back step: AI7 leads
                     DrawI(10, 8)},
                    {{G::Lead, S::LEAD}, {G::Backward, S::BACK}, {G::Lead, S::LEAD}, {G::Tangle, S::AUTO},
                     {G::Backward, S::BACK}, {G::Tangle, S::AUTO}, {G::Backward, S::BACK}, {G::Lead, S::LEAD}},
                    10.0f},
        // Three riders (targets 2, 3, 1): the leader goes to hinder and straight back to lead,
        // the attacker is never picked by the tangle step, the lone back rider leads.
        RegroupCase{"ThreeRidersOneAttacking",
                    {{G::Lead, S::LEAD}, {G::Tangle, S::ATTACK}, {G::Backward, S::BACK}},
                    {DrawI(8, 8), DrawI(0, 0), DrawR(0.22f), H,  // lead step: r in [0.2, 0.25)
                     DrawI(0, 0), DrawR(0.3f), H, H, H, H,       // tangle: the only pick leads
                     DrawI(0, 0), H, H, H, H,                    // back step: count 1 is not short
                     DrawI(9, 8)},
                    {{G::Lead, S::LEAD}, {G::Tangle, S::ATTACK}, {G::Lead, S::LEAD}},
                    9.0f},
        // Three riders and draws that move nobody; the empty back pick draws nothing.
        RegroupCase{"ThreeRidersNothingMoves",
                    {{G::Lead, S::LEAD}, {G::Tangle, S::AUTO}, {G::Tangle, S::AUTO}},
                    {DrawI(8, 8), DrawI(0, 0), DrawR(0.9f), DrawI(1, 0), DrawR(0.5f), DrawI(8, 8)},
                    {{G::Lead, S::LEAD}, {G::Tangle, S::AUTO}, {G::Tangle, S::AUTO}},
                    8.0f},
        // Two riders (targets 1, 2, 0): the draw comes before the lead pick; the back step
        // always promotes when its target is 0.
        RegroupCase{"TwoRiders",
                    {{G::Lead, S::LEAD}, {G::Tangle, S::AUTO}},
                    {DrawI(8, 8), DrawR(0.05f), DrawI(0, 0), H, H,  // lead: back
                     DrawI(0, 0), DrawR(0.1f), H, H,                // tangle: back
                     DrawI(0, 0), H, H, H, H,                       // back: AI0 leads again
                     DrawI(10, 8)},
                    {{G::Lead, S::LEAD}, {G::Backward, S::BACK}},
                    10.0f},
        // r = 1.0 fails every threshold: a crowded lead gives a HINDER, not a WAIT.
        RegroupCase{"TopDrawFailsEveryThreshold",
                    {{G::Lead, S::LEAD}, {G::Lead, S::LEAD}, {G::Lead, S::LEAD}},
                    {DrawI(8, 8), DrawR(1.0f), DrawI(2, 0), H,    // lead step: AI2 hinders
                     DrawI(0, 0), DrawR(1.0f),                    // tangle: r 1.0 moves nobody
                     DrawI(8, 8)},
                    {{G::Lead, S::LEAD}, {G::Lead, S::LEAD}, {G::Tangle, S::HINDER}},
                    8.0f}),
    [](const testing::TestParamInfo<RegroupCase>& i) { return std::string(i.param.name); });

TEST_F(Dispatcher, RegroupingToTheCurrentStateKeepsItRunningButRewritesTheGroup) {
    Runner_AI* a = MakeAI("A", {0, 0, 30});
    MakeAI("B", {0, 0, 20})->Group = G::Lead;
    a->Group = G::Lead;
    a->aiMgr->setStatus(S::WAIT);  // labelled Lead but already waiting
    At(1)->aiMgr->setStatus(S::LEAD);
    dispatcher.AIPlayers = &race.ais;
    dispatcher.mSaveLiveCount = 2;
    dispatcher.mTimeWheel = 0.01f;
    // Two riders: lead count 2 >= 1, r 0.5 sends A to WAIT, which it already runs (no entry
    // draws); the tangle step then picks A (r 0.9: stays), the back step finds nobody.
    Script({DrawI(8, 8), DrawR(0.5f), DrawI(0, 0), DrawI(0, 0), DrawR(0.9f), DrawI(9, 8)});
    dispatcher.Update();
    EXPECT_EQ(Draws(), 6u);
    EXPECT_EQ(a->Group, G::Tangle);
    EXPECT_EQ(a->AIStatus(), S::WAIT);
}

}  // namespace
}  // namespace kr
