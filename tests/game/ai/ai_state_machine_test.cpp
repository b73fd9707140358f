// The AI state machine: switching, each state's entry and update, and the transition table.
#include <functional>

#include "engine/math/mathf.h"
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using S = RunnerAIStatus;
using G = AIGroup;
using Fit = AIManager::FitType;

// Script lists also fix how many draws are taken, so a value nobody checks still needs its place
// in the list; 0.5 fills it.
const uint32_t H = DrawR(0.5f);  // a neutral draw for fields the case does not look at

// One user and one rider level with each other, the user at x 0 and the rider 1.5 to its right.
// The expected values below lean on this: a kick or a push in the default place starts from x 1.5,
// and the user is in reach until a test moves the rider.
class StateMachine : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        user = MakeUser({0, 0, 100});
        ai = MakeAI("Rider", {1.5f, 0, 100});  // alongside, in reach of its 2.5-unit weapon
    }
    Runner_Player* user = nullptr;
    Runner_AI* ai = nullptr;
};

// Setup builds the state objects but enters none of them, so the status stays INVALID until the
// first switch.
TEST_F(StateMachine, SetupLeavesItInvalidWithEveryStateBuilt) {
    EXPECT_EQ(ai->aiMgr->Status(), S::INVALID);
    EXPECT_EQ(ai->aiMgr->State(S::INVALID), nullptr);
    EXPECT_EQ(ai->aiMgr->State(S::_MAX), nullptr);
    // INVALID and _MAX are bounds without a state object, so the walk covers what lies between
    // them. Each object has to carry its own status in current, which shows that none sits in
    // another's slot.
    for (int s = 1; s < int(S::_MAX); ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(ai->aiMgr->State(S(s)), nullptr);
        EXPECT_EQ(ai->aiMgr->State(S(s))->current, S(s));
    }
    EXPECT_EQ(ai->aiMgr->mEscapeStep, AIManager::EscapeStep::THINK);
}

// Entry takes two draws in a fixed order: first the fraction behind the countdown, then the whole
// number behind the start speed, where 7 gives 37.
TEST_F(StateMachine, InitDrawsItsCountdownAndStartSpeed) {
    Script({DrawR(0.25f), DrawI(7, 0)});
    ai->aiMgr->SwitchAIStatus(S::INIT);
    auto& init = StateOf<RunnerAIInit>(ai, S::INIT);
    EXPECT_EQ(Draws(), 2u);
    EXPECT_FLOAT_EQ(init.time, 2.5f);
    EXPECT_FLOAT_EQ(init.mInitSpeed, 37.0f);
    EXPECT_EQ(init.prew, S::INVALID);
    // Eases to its own speed whatever the user does.
    user->speed = 10.0f;
    // From a standstill one frame of 0.02 s at rate 8 covers 0.16 of the way to 37, which is 5.92.
    // Had the user's speed of 10 been the goal, the result would be far lower.
    ai->speed = 0.0f;
    ai->aiMgr->Update();
    EXPECT_FLOAT_EQ(ai->speed, Lerp(0.0f, 37.0f, 0.02f * 8.0f));
}

TEST_F(StateMachine, SwitchingToTheCurrentStatusDoesNotEnterAgain) {
    Script({DrawR(0.5f), DrawR(0.5f)});
    ai->aiMgr->SwitchAIStatus(S::WAIT);
    auto& wait = StateOf<RunnerAIWait>(ai, S::WAIT);
    EXPECT_FLOAT_EQ(wait.mLeadDistance, 6.0f);
    // Different draws are scripted for the second switch, so an entry that ran again would show
    // twice: in the draw count and in a changed lead distance.
    Script({DrawR(1.0f), DrawR(1.0f)});
    ai->aiMgr->SwitchAIStatus(S::WAIT);
    EXPECT_EQ(Draws(), 0u);
    EXPECT_FLOAT_EQ(wait.mLeadDistance, 6.0f);
}

// prew is kept in each state object and written when that state is entered. BACK therefore still
// says INVALID after the rider has moved on to CATCH.
TEST_F(StateMachine, EnterRemembersWhereTheRiderCameFrom) {
    Script({H, H, H, H, H, H, H});
    ai->aiMgr->SwitchAIStatus(S::BACK);
    ai->aiMgr->SwitchAIStatus(S::CATCH);
    EXPECT_EQ(ai->aiMgr->State(S::CATCH)->prew, S::BACK);
    EXPECT_EQ(ai->aiMgr->State(S::BACK)->prew, S::INVALID);
    ai->aiMgr->SwitchAIStatus(S::AUTO);
    EXPECT_EQ(ai->aiMgr->State(S::AUTO)->prew, S::CATCH);
}

TEST_F(StateMachine, StatesRunOnlyWhileRacingButTheSteeringAlwaysRelaxes) {
    for (auto st : {Runner_Player::RunnerState::STOP, Runner_Player::RunnerState::DEAD,
                    Runner_Player::RunnerState::RACING}) {
        SCOPED_TRACE(ToString(st));
        // The status is put in place with setStatus because SwitchAIStatus does nothing when the
        // status is already INIT, as it is on the second and third pass.
        ai->aiMgr->setStatus(S::INIT);
        auto& init = StateOf<RunnerAIInit>(ai, S::INIT);
        init.time = 1.0f;
        ai->state = st;
        ai->carSteer = 10.0f;
        ai->aiMgr->Update();
        // The steering loses a fifth in one update, from 10 to 8, in all three runner states. The
        // countdown shows whether the AI state ran as well: it drops by one frame of 0.02 s while
        // racing and otherwise stays at 1.
        EXPECT_FLOAT_EQ(ai->carSteer, 10.0f * (1.0f - 0.2f));
        EXPECT_FLOAT_EQ(init.time, st == Runner_Player::RunnerState::RACING ? 0.98f : 1.0f);
    }
}

// One update of a state from a prepared position, with its draws scripted.
struct Step {
    // Becomes the suffix of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    S from;
    // Runs after the status is set and before the draws are scripted. It writes the fields that
    // the state's entry would otherwise have chosen.
    std::function<void(Runner_AI&, Runner_Player&, TestRace&)> prepare;
    // The exact draws of the one update, in order: those the old state takes to decide, then those
    // the new state takes on entry. An empty list claims that the update draws nothing.
    std::vector<uint32_t> draws;
    S to;
};

// Each row runs as a test of its own with a fresh SetUp, so riders added or moved by one row do
// not reach the next.
class Transitions : public StateMachine, public testing::WithParamInterface<Step> {};

TEST_P(Transitions, OneUpdateGoesWhereTheTableSays) {
    const Step& c = GetParam();
    ai->aiMgr->setStatus(c.from);
    c.prepare(*ai, *user, race);
    // Scripted last, so that whatever was drawn while the scene was being prepared is not counted
    // against the row.
    Script(c.draws);
    ai->aiMgr->Update();
    EXPECT_EQ(ai->aiMgr->Status(), c.to) << ToString(ai->aiMgr->Status());
    // The count matters as much as the status: a draw too many or too few would shift the meaning
    // of the later ones even where the status comes out right.
    EXPECT_EQ(Draws(), c.draws.size());
}

// The cast is unchecked, so T has to be the class that was built for s.
template <typename T>
T& St(Runner_AI& ai, S s) {
    return *static_cast<T*>(ai.aiMgr->State(s));
}
// Moves the target lane along with the body. With the position alone, mTargetRoadPosX would keep
// the old lane.
void At(Runner_AI& ai, float x, float z) {
    ai.transform()->setPosition({x, 0, z});
    ai.mTargetRoadPosX = x;
}
// A second and third AI rider already attacking.
void TwoAttackers(TestRace& race) {
    for (const char* n : {"A1", "A2"}) {
        GameObject* g = GameObject::Create(n);
        Runner_AI* o = g->AddComponent<Runner_AI>();
        o->race = &race;
        o->aiMgr = std::make_unique<AIManager>();
        o->aiMgr->Setup(o, &race);
        o->aiMgr->setStatus(S::ATTACK);
        o->state = Runner_Player::RunnerState::RACING;
        // 100 units behind the user and off to the left, so these two matter to the rider under
        // test through their status and not by being close to it.
        g->transform()->setPosition({-5, 0, 0});
        race.ais.emplace_back(o);
    }
}

// Limits are tested from both sides where a row pair allows it. A timer of 0.01 runs out within
// the 0.02 s frame and one of 0.03 does not; a chance of 0.8 accepts 0.79 and refuses 0.8.
// Trailing H draws belong to the entry of the new state: three for AUTO, four for LEAD, two for
// BACK, one for ATTACK or DESERT. An ending swing takes one more draw before its decision, for the
// rider's speed.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    testing::Values(
        Step{"InitOverTangleFights", S::INIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIInit>(a, S::INIT).time = 0.01f; a.Group = G::Tangle; },
             {H, H, H}, S::AUTO},
        Step{"InitOverLeadLeads", S::INIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIInit>(a, S::INIT).time = 0.01f; a.Group = G::Lead; },
             {H, H, H, H}, S::LEAD},
        Step{"InitOverBackwardDropsBack", S::INIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIInit>(a, S::INIT).time = 0.01f; a.Group = G::Backward; },
             {H, H}, S::BACK},
        Step{"InitCountingDown", S::INIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIInit>(a, S::INIT).time = 0.03f; a.Group = G::Tangle; },
             {}, S::INIT},
        Step{"WaitStillAhead", S::WAIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIWait>(a, S::WAIT).mLeadDistance = 5.0f; At(a, 1.5f, 105.5f); },
             {}, S::WAIT},
        Step{"WaitGapReached", S::WAIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIWait>(a, S::WAIT).mLeadDistance = 5.0f; At(a, 1.5f, 105.0f); },
             {H, H, H}, S::AUTO},
        Step{"HinderStillAhead", S::HINDER,
             [](Runner_AI& a, Runner_Player&, TestRace&) { At(a, 1.5f, 100.5f); }, {}, S::HINDER},
        Step{"HinderLevel", S::HINDER, [](Runner_AI& a, Runner_Player&, TestRace&) { At(a, 1.5f, 100.0f); },
             {H, H, H}, S::AUTO},
        Step{"AutoEverySecondAttacks", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIAuto>(a, S::AUTO);
                 // The long countdown keeps the other way into an attack closed, while 0.99 plus
                 // one frame passes the full second and brings the chance draw.
                 s.time = 3.0f, s.mAttackTime = 0.99f;
             },
             {DrawR(0.79f), H}, S::ATTACK},
        Step{"AutoSecondDrawTooHigh", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIAuto>(a, S::AUTO);
                 s.time = 3.0f, s.mAttackTime = 0.99f;
             },
             {DrawR(0.8f)}, S::AUTO},
        Step{"AutoUserOutOfReach", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 // The chance is drawn before reach is looked at: 0.1 would be accepted, yet the
                 // draw is spent and the rider stays. CATCH does it the other way round and draws
                 // no chance when the user is out of reach.
                 auto& s = St<RunnerAIAuto>(a, S::AUTO);
                 s.time = 3.0f, s.mAttackTime = 0.99f;
                 At(a, 2.5f, 100.0f);  // exactly the weapon's reach away: not in reach
             },
             {DrawR(0.1f)}, S::AUTO},
        Step{"AutoTwoAlreadyAttacking", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace& r) {
                 auto& s = St<RunnerAIAuto>(a, S::AUTO);
                 s.time = 3.0f, s.mAttackTime = 0.99f;
                 // The draw of 0.1 would pass and the user is in reach, so the two riders already
                 // attacking are what holds this one back.
                 TwoAttackers(r);
             },
             {DrawR(0.1f)}, S::AUTO},
        Step{"AutoBeforeTheSecond", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIAuto>(a, S::AUTO);
                 // One frame brings this to 0.52, short of a second, so not even the chance is
                 // drawn.
                 s.time = 3.0f, s.mAttackTime = 0.5f;
             },
             {}, S::AUTO},
        Step{"AutoCountdownOverAttacks", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIAuto>(a, S::AUTO).time = 0.01f; },
             {DrawR(0.0f), H}, S::ATTACK},
        Step{"AutoCountdownOverRedraws", S::AUTO,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIAuto>(a, S::AUTO).time = 0.01f; },
             {DrawR(0.9f), H, H, H}, S::AUTO},
        Step{"AttackRenews", S::ATTACK,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIAttack>(a, S::ATTACK).time = 0.01f; },
             {H, DrawR(0.74f), H}, S::ATTACK},
        Step{"AttackEndsToAuto", S::ATTACK,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIAttack>(a, S::ATTACK).time = 0.01f; },
             {H, DrawR(0.75f), H, H, H}, S::AUTO},
        Step{"AttackEndsToDesert", S::ATTACK,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 St<RunnerAIAttack>(a, S::ATTACK).time = 0.01f;
                 // Four units from the user is beyond the weapon's 2.5, so a low draw leads to
                 // DESERT. In reach a draw this low renews the swing.
                 At(a, 4.0f, 100.0f);
             },
             {H, DrawR(0.3f), H}, S::DESERT},
        Step{"AttackSwinging", S::ATTACK,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIAttack>(a, S::ATTACK).time = 0.3f; }, {},
             S::ATTACK},
        Step{"DesertStillClose", S::DESERT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIDesert>(a, S::DESERT).time = 1.0f; At(a, 2.5f, 98.0f); },
             {}, S::DESERT},
        Step{"DesertFarSideways", S::DESERT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIDesert>(a, S::DESERT).time = 1.0f; At(a, 2.6f, 100.0f); },
             {H, H, H}, S::AUTO},
        Step{"DesertFellBehind", S::DESERT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIDesert>(a, S::DESERT).time = 1.0f; At(a, 1.0f, 97.9f); },
             {H, H, H}, S::AUTO},
        Step{"DesertTimeOver", S::DESERT,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAIDesert>(a, S::DESERT).time = 0.01f; },
             {H, H, H}, S::AUTO},
        Step{"CatchClosingUp", S::CATCH,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAICatch>(a, S::CATCH).mLeadDistance = 1.0f; At(a, 1.5f, 100.5f); },
             {}, S::CATCH},
        Step{"CatchAttacks", S::CATCH,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAICatch>(a, S::CATCH).mLeadDistance = 1.0f; At(a, 1.5f, 101.0f); },
             {DrawR(0.79f), H}, S::ATTACK},
        Step{"CatchDrawTooHigh", S::CATCH,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAICatch>(a, S::CATCH).mLeadDistance = 1.0f; At(a, 1.5f, 101.0f); },
             {DrawR(0.8f), H, H, H}, S::AUTO},
        Step{"CatchOutOfReachDrawsNothing", S::CATCH,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAICatch>(a, S::CATCH).mLeadDistance = 1.0f; At(a, 1.5f, 103.0f); },
             {H, H, H}, S::AUTO},
        Step{"LeadRedrawsButStays", S::LEAD,
             [](Runner_AI& a, Runner_Player&, TestRace&) { St<RunnerAILead>(a, S::LEAD).time = 0.01f; },
             {H, H, H, H}, S::LEAD},
        Step{"BackNeverLeaves", S::BACK, [](Runner_AI& a, Runner_Player&, TestRace&) { At(a, 1.5f, 50.0f); }, {}, S::BACK},
        Step{"SideHitSliding", S::SIDEHIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIHit>(a, S::SIDEHIT);
                 // A frame covers 10 * 0.02 = 0.2 of the 1.5 units to go, so the slide goes on.
                 s.mNewPosX = 3.0f, s.nNewPosZ = 100.0f, s.mSpeed = 10.0f;
             },
             {}, S::SIDEHIT},
        Step{"SideHitDone", S::SIDEHIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIHit>(a, S::SIDEHIT);
                 // 0.1 is left and a frame covers 0.2, so the slide ends in this update.
                 s.mNewPosX = 1.6f, s.nNewPosZ = 100.0f, s.mSpeed = 10.0f;
             },
             {H, H, H}, S::AUTO},
        Step{"KickHitDone", S::KICKHIT,
             [](Runner_AI& a, Runner_Player&, TestRace&) {
                 auto& s = St<RunnerAIKickHIT>(a, S::KICKHIT);
                 // 0.05 is left against a step of 0.3, which ends the slide although the speed
                 // points the other way and the stored z is a unit off.
                 s.mNewPosX = 1.55f, s.nNewPosZ = 99.0f, s.mSpeed = -15.0f;
             },
             {H, H, H}, S::AUTO}),
    [](const testing::TestParamInfo<Step>& i) { return std::string(i.param.name); });

// A switch to ATTACK from ATTACK would be ignored, so the renewal has to run the entry itself. The
// three draws are, in order, the speed at the end of the swing, the chance to renew and the new
// timer.
TEST_F(StateMachine, AttackRenewalEntersAgainWithTheStatusKept) {
    ai->aiMgr->setStatus(S::ATTACK);
    auto& attack = StateOf<RunnerAIAttack>(ai, S::ATTACK);
    // A value the renewal must overwrite: prew turning from AUTO to ATTACK proves that the entry
    // ran.
    attack.prew = S::AUTO;
    attack.time = 0.01f;
    user->speed = 33.0f;
    Script({DrawR(0.5f), DrawR(0.1f), DrawR(1.0f)});
    ai->aiMgr->Update();
    EXPECT_EQ(ai->aiMgr->Status(), S::ATTACK);
    EXPECT_EQ(attack.prew, S::ATTACK);
    // The timer is 0.5 plus 0.3 times the draw, so a draw of 1 gives the longest swing, 0.8 s.
    EXPECT_FLOAT_EQ(attack.time, 0.5f + 0.3f);
    EXPECT_FLOAT_EQ(ai->speed, 33.0f - 1.0f);  // set at once when the swing ends
    EXPECT_EQ(ai->aiMgr->mEscapeType, Fit::NearestUser);
}

// A boost on either side is enough to suspend the gap keeping. Both cases run with the user 30
// faster than the rider, so an easing that was not suspended would show at once.
TEST_F(StateMachine, BoostFreezesTheGapKeepingButNotTheEndOfASwing) {
    for (bool userBoosts : {true, false}) {
        SCOPED_TRACE(userBoosts ? "user boosts" : "rider boosts");
        user->mIsBoost = userBoosts;
        ai->mIsBoost = !userBoosts;
        user->speed = 50.0f;
        ai->speed = 20.0f;
        ai->aiMgr->setStatus(S::BACK);
        ai->aiMgr->Update();
        // Compared exactly, since even a small step of easing towards the user would be wrong
        // here.
        EXPECT_EQ(ai->speed, 20.0f);
        ai->aiMgr->setStatus(S::ATTACK);
        StateOf<RunnerAIAttack>(ai, S::ATTACK).time = 0.01f;
        At(*ai, 5.0f, 100.0f);  // out of reach: the swing ends
        // The first draw sets the speed to one below the user's 50; the second, 0.9, is too high
        // to start another swing.
        Script({DrawR(0.5f), DrawR(0.9f), H, H, H});
        ai->aiMgr->Update();
        EXPECT_FLOAT_EQ(ai->speed, 49.0f);
        // Back in the starting place, so the second pass begins as the first did.
        At(*ai, 1.5f, 100.0f);
    }
}

// The user's 50 counts as 35 before the rider's own 6 is added, so the goal is 41 and one frame
// gives 35.96. Without that cap the goal would be 56 and the result 38.36. The added speed itself
// may still carry the rider over 35.
TEST_F(StateMachine, AFastUserDoesNotDragTheRidersPastMaxSpeed) {
    user->speed = 50.0f;
    ai->speed = 35.0f;
    ai->aiMgr->setStatus(S::CATCH);
    auto& c = StateOf<RunnerAICatch>(ai, S::CATCH);
    c.mLeadDistance = 2.0f, c.mAddSpeed = 6.0f;
    At(*ai, 1.5f, 90.0f);
    ai->aiMgr->Update();
    EXPECT_FLOAT_EQ(ai->speed, Lerp(35.0f, 35.0f + 6.0f, 0.16f));
}

TEST_F(StateMachine, AutoBehindTheUserKeepsItsGap) {
    struct Case {
        float behind;
        float expectedAdd;  // relative to the user's speed
    };
    // mLeadDistance -5, mAddSpeed 3: slower while less than 5 behind, level between 5 and
    // 7.5, twice as fast beyond 7.5.
    for (const Case& c : {Case{3.0f, -3.0f}, Case{6.0f, 0.0f}, Case{8.0f, 6.0f}}) {
        SCOPED_TRACE(c.behind);
        ai->aiMgr->setStatus(S::AUTO);
        auto& a = StateOf<RunnerAIAuto>(ai, S::AUTO);
        // The countdown and the attack timer are both far from their limits, so this update draws
        // nothing and needs no script.
        a.time = 3.0f, a.mAttackTime = 0.0f, a.mLeadDistance = -5.0f, a.mAddSpeed = 3.0f;
        At(*ai, 4.0f, 100.0f - c.behind);
        ai->speed = 30.0f;
        ai->aiMgr->Update();
        EXPECT_FLOAT_EQ(ai->speed, Lerp(30.0f, 30.0f + c.expectedAdd, 0.16f));
    }
}

// Both kinds of gap shrink towards the user: -5 becomes -1 and 6 becomes 1.
TEST_F(StateMachine, AutoRedrawMovesANegativeGapUpAndHalvesAPositiveOne) {
    for (float lead : {-5.0f, 6.0f}) {
        SCOPED_TRACE(lead);
        ai->aiMgr->setStatus(S::AUTO);
        auto& a = StateOf<RunnerAIAuto>(ai, S::AUTO);
        a.time = 0.01f, a.mLeadDistance = lead;
        // The user is in reach, so the first draw has to refuse the attack; otherwise the state
        // would change before anything is drawn anew. The other three feed the new values.
        Script({DrawR(0.9f), DrawR(0.5f), DrawR(0.4f), DrawR(0.25f)});
        ai->aiMgr->Update();
        EXPECT_FLOAT_EQ(a.time, 5.0f);
        EXPECT_FLOAT_EQ(a.mLeadDistance, lead < 0.0f ? lead + 2.0f + 2.0f : 0.5f * lead - 2.0f);
        EXPECT_FLOAT_EQ(a.mAddSpeed, 2.5f);
        EXPECT_EQ(ai->aiMgr->mEscapeType, Fit::Random);
    }
}

TEST_F(StateMachine, AttackSwingsAwayFromTheSideTheUserIsOn) {
    // No rider model here: the swing is asked for, and the entry still draws its timer.
    Script({DrawR(0.5f)});
    ai->aiMgr->SwitchAIStatus(S::ATTACK);
    // The middle draw gives the middle of the timer's range: 0.5 + 0.3 * 0.5.
    EXPECT_FLOAT_EQ(StateOf<RunnerAIAttack>(ai, S::ATTACK).time, 0.65f);
    EXPECT_EQ(ai->aiMgr->mEscapeType, Fit::NearestUser);
    EXPECT_EQ(Draws(), 1u);
}

// The direction is away from the user, and equal lanes count as right. From x 4 the throw would
// reach 9 and stops at the edge, 6; from 0.5 it ends at 5.5 with no clamping. The speed keeps its
// sign and its full 15 even when the edge shortens the way.
TEST_F(StateMachine, KickThrowsFiveUnitsAwayClampedToTheRoad) {
    struct Case {
        float riderX, userX;
        float newX, speed;
    };
    const Case cases[] = {{4.0f, 3.0f, 6.0f, 15.0f},
                          {-1.0f, 0.0f, -6.0f, -15.0f},
                          {0.0f, 0.0f, 5.0f, 15.0f},
                          {-2.0f, 2.0f, -6.0f, -15.0f},
                          {0.5f, -1.0f, 5.5f, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.riderX << " vs " << c.userX);
        // Leaves KICKHIT between cases. Without this the next switch would be one to the current
        // status, and the old target would stay.
        ai->aiMgr->setStatus(S::AUTO);
        At(*ai, c.riderX, 100.0f);
        user->transform()->setPosition({c.userX, 0, 100});
        ai->aiMgr->SwitchAIStatus(S::KICKHIT);
        auto& k = StateOf<RunnerAIKickHIT>(ai, S::KICKHIT);
        EXPECT_FLOAT_EQ(k.mNewPosX, c.newX);
        EXPECT_FLOAT_EQ(k.nNewPosZ, 100.0f);
        EXPECT_FLOAT_EQ(k.mSpeed, c.speed);
    }
}

// The sign of the steering picks the side, with zero counting as right, and its size has no
// effect: 0.5 and -1.0 push equally far. The touch speed sets the strength through k: the way is
// 0.2 + 3k and the speed 1 + 15k, so k = 0.5 gives 1.7 units at 8.5. A raw 9000 is held at k = 1,
// the same as 5000.
TEST_F(StateMachine, SideHitFollowsTheUsersSteering) {
    struct Case {
        float carSteer;
        float touch;  // the user's raw touch speed; TouchSpeed() maps it into [rateMin, rateMax]
        float newX, speed;
    };
    // rateMin 20, rateMax 30: raw 0 gives k 0, raw 5000 gives k 1, raw 3500 gives k 0.5.
    const Case cases[] = {{0.0f, 0.0f, 1.5f + 0.2f, 1.0f},
                          {-0.3f, 0.0f, 1.5f - 0.2f, -1.0f},
                          {0.5f, 5000.0f, 1.5f + 3.2f, 16.0f},
                          {0.5f, 3500.0f, 1.5f + 1.7f, 8.5f},
                          {0.5f, 9000.0f, 1.5f + 3.2f, 16.0f},
                          {-1.0f, 5000.0f, 1.5f - 3.2f, -16.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carSteer << " " << c.touch);
        ai->aiMgr->setStatus(S::AUTO);
        user->carSteer = c.carSteer;
        user->mTouchSpeed = c.touch;
        // No update runs between the cases, so the rider is still at x 1.5 for each of them.
        ai->aiMgr->SwitchAIStatus(S::SIDEHIT);
        auto& h = StateOf<RunnerAIHit>(ai, S::SIDEHIT);
        EXPECT_FLOAT_EQ(h.mNewPosX, c.newX);
        EXPECT_FLOAT_EQ(h.mSpeed, c.speed);
    }
    // Pushed from x = 5.5 to the right: clamped to the road's edge.
    ai->aiMgr->setStatus(S::AUTO);
    // The full push of 3.2 would end at 8.7.
    At(*ai, 5.5f, 100.0f);
    user->carSteer = 1.0f;
    user->mTouchSpeed = 5000.0f;
    ai->aiMgr->SwitchAIStatus(S::SIDEHIT);
    EXPECT_FLOAT_EQ(StateOf<RunnerAIHit>(ai, S::SIDEHIT).mNewPosX, 6.0f);
}

TEST_F(StateMachine, ASlidingRiderIgnoresASecondPushOfTheSameKindButNotAKick) {
    ai->aiMgr->setStatus(S::AUTO);
    user->carSteer = 1.0f;
    ai->aiMgr->SwitchAIStatus(S::SIDEHIT);
    auto& h = StateOf<RunnerAIHit>(ai, S::SIDEHIT);
    const float target = h.mNewPosX;
    ai->aiMgr->Update();  // sliding
    // Steering the other way would put a new target on the left, so an unchanged target shows that
    // the second push did not enter.
    user->carSteer = -1.0f;
    ai->aiMgr->SwitchAIStatus(S::SIDEHIT);
    EXPECT_FLOAT_EQ(h.mNewPosX, target);
    // A kick is a different status, so the switch goes through in the middle of the slide and the
    // kick takes over from the push.
    ai->aiMgr->SwitchAIStatus(S::KICKHIT);
    EXPECT_EQ(ai->aiMgr->Status(), S::KICKHIT);
    EXPECT_EQ(ai->aiMgr->State(S::KICKHIT)->prew, S::SIDEHIT);
}

TEST_F(StateMachine, AKickedRiderSlidesAtFifteenUnitsASecondThenFightsAgain) {
    ai->aiMgr->setStatus(S::AUTO);
    ai->aiMgr->SwitchAIStatus(S::KICKHIT);  // from x 1.5, right of the user: to 6.0
    int frames = 0;
    // The slide itself draws nothing; these three are for the entry into AUTO when it ends.
    Script({H, H, H});
    // The frame limit makes a slide that never ends fail the checks below instead of hanging the
    // run.
    while (ai->aiMgr->Status() == S::KICKHIT && frames < 100) {
        ai->aiMgr->Update();
        ++frames;
    }
    EXPECT_EQ(ai->aiMgr->Status(), S::AUTO);
    // The throw of 5 from 1.5 would reach 6.5, so the road's edge is where the rider has to stop,
    // with no overshoot from the last step.
    EXPECT_FLOAT_EQ(ai->mTargetRoadPosX, 6.0f);
    EXPECT_EQ(frames, 15);  // 4.5 units at 0.3 a frame
    EXPECT_GT(ai->mTouchSpeed, 0.0f);  // the lean follows the slide
}

}  // namespace
}  // namespace kr
