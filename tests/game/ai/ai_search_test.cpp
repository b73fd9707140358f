// The four lane searches, the side choice and the escape search, each with its draws scripted.
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

using Fit = AIManager::FitType;

class Searches : public AITest {
public:
    void SetUp() override {
        AITest::SetUp();
        user = MakeUser({0, 0, 0});  // far behind: out of every probe unless a case moves it
        ai = MakeAI("Rider", {0, 0, 100});
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
    }
    // A barrier centred at x, w wide, whose near end lies `ahead` units before the rider's front.
    void Block(float x, float w, float ahead) {
        race.chunks[0].barriers.push_back({{x, 0, 101.0f + ahead + 1.0f}, {w, 1, 2}});
    }
    void RiderAt(float x) { Place(*ai, {x, 0, 100}); }
    AIManager& M() { return *ai->aiMgr; }

    struct Result {
        bool ok;
        float x, z, speed;
    };
    template <typename F>
    Result Run(F f) {
        Result r{};
        r.ok = f(r.x, r.z, r.speed);
        return r;
    }
    static void Expect(const Result& got, const Result& want) {
        EXPECT_EQ(got.ok, want.ok);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
        EXPECT_NEAR(got.speed, want.speed, 1e-3f);
    }

    Runner_Player* user = nullptr;
    Runner_AI* ai = nullptr;
};

// --- the smallest move ---------------------------------------------------------------------

TEST_F(Searches, MinMoveWithTheOwnPlaceFreeStaysForTenUnits) {
    for (uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        Script({side});
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPosMinMove(x, z, s); }),
               {true, 0.0f, 110.0f, 0.0f});
        EXPECT_EQ(Draws(), 1u);
    }
}

TEST_F(Searches, MinMoveTable) {
    struct Case {
        const char* name;
        float riderX;
        uint32_t side;  // 0: left first
        std::function<void(Searches&)> place;
        Result want;
    };
    const float narrow = 35.0f / 12.0f;  // one unit over 12 units of clearance
    const Case cases[] = {
        {"BarrierAheadLeftFirst", 0.0f, 0u, [](Searches& t) { t.Block(0, 1, 12); }, {true, -1.0f, 114.0f, -narrow}},
        {"BarrierAheadRightFirst", 0.0f, 1u, [](Searches& t) { t.Block(0, 1, 12); }, {true, 1.0f, 114.0f, narrow}},
        // A rider alongside on the left makes every left path unreachable.
        {"RiderAlongsideLeft", 0.0f, 0u,
         [](Searches& t) {
             t.Block(0, 1, 12);
             t.MakeAI("Other", {-1.0f, 0, 100});
         },
         {true, 1.0f, 114.0f, narrow}},
        // A wall across the road: nothing is free.
        {"Walled", 0.0f, 0u, [](Searches& t) { t.Block(0, 12, 5); }, {false, 0.0f, 100.0f, 0.0f}},
        // At the right edge only the left side has room.
        {"RightEdge", 6.0f, 1u, [](Searches& t) { t.Block(6, 1, 8); }, {true, 5.0f, 110.0f, -35.0f / 8.0f}},
        // Far clearance: the target z is the barrier's centre whatever the clearance.
        {"FarBarrier", 0.0f, 1u, [](Searches& t) { t.Block(0, 2, 18); }, {true, 1.5f, 120.0f, 1.5f * 35.0f / 18.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
        user = MakeUser({0, 0, 0});
        ai = MakeAI("Rider", {c.riderX, 0, 100});
        c.place(*this);
        Script({c.side});
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPosMinMove(x, z, s); }), c.want);
        EXPECT_EQ(Draws(), 1u);
    }
}

TEST_F(Searches, MinMoveAimsAtTheCentreOfWhatBlocksItsPlace) {
    // A thin post over the rider's left half: the own place is taken, the step to the right
    // is free and clear for 20 units, and the move counts as done at the post's centre.
    Block(-0.5f, 0.2f, 6);
    Script({0u});
    Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPosMinMove(x, z, s); }),
           {true, 0.5f, 108.0f, 0.5f * 35.0f / 20.0f});
}

// --- towards the user ----------------------------------------------------------------------

TEST_F(Searches, NearestUserTable) {
    struct Case {
        const char* name;
        float riderX, userX;
        std::function<void(Searches&)> place;
        Result want;
    };
    const Case cases[] = {
        {"CloseToTheUsersLane", 0.0f, 0.4f, [](Searches&) {}, {false, 0.0f, 100.0f, 0.0f}},
        {"StraightToTheUser", -3.0f, 0.0f, [](Searches&) {}, {true, 0.0f, 120.0f, 3.0f * 35.0f / 20.0f}},
        {"TowardsTheLeft", 2.0f, -0.9f, [](Searches&) {}, {true, -0.5f, 120.0f, -2.5f * 35.0f / 20.0f}},
        // A barrier across the way 2 units ahead: 3 units in 2 is fast but under 80.
        {"QuickButAllowed", -3.0f, 0.0f, [](Searches& t) { t.Block(-1.5f, 1, 2); }, {true, 0.0f, 102.0f, 52.5f}},
        // One unit ahead: 105 and 87.5 are too fast, the blocked steps are skipped, and the
        // step beside the rider is taken with the full clearance.
        {"TooFastFallsBackToTheNearStep", -3.0f, 0.0f, [](Searches& t) { t.Block(-1.5f, 1, 1); },
         {true, -2.5f, 120.0f, 0.5f * 35.0f / 20.0f}},
        // The user is alongside in its lane: the user's own place is not free.
        {"UserAlongside", -3.0f, 0.0f,
         [](Searches& t) { t.user->transform()->setPosition({0, 0, 100}); },
         {true, -1.0f, 120.0f, 2.0f * 35.0f / 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race.chunks[0].barriers.clear();
        user->transform()->setPosition({c.userX, 0, 0});
        user->mTargetRoadPosX = c.userX;
        RiderAt(c.riderX);
        c.place(*this);
        Script({});
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPosNearestUser(x, z, s); }), c.want);
        EXPECT_EQ(Draws(), 0u);
    }
}

// --- away from the user --------------------------------------------------------------------

TEST_F(Searches, LeaveUserTable) {
    struct Case {
        const char* name;
        float riderX, userX;
        std::function<void(Searches&)> place;
        Result want;
    };
    const Case cases[] = {
        {"NoRoomBeyondOneAndAHalf", 4.8f, 0.0f, [](Searches&) {}, {false, 4.8f, 100.0f, 0.0f}},
        {"ExactlyOneAndAHalfOfRoom", 4.5f, 0.0f, [](Searches&) {}, {true, 6.0f, 120.0f, 1.5f * 35.0f / 20.0f}},
        {"RightAwayFromTheUser", 1.0f, 0.0f, [](Searches&) {}, {true, 2.5f, 120.0f, 1.5f * 35.0f / 20.0f}},
        {"LeftAwayFromTheUser", -1.0f, 0.0f, [](Searches&) {}, {true, -2.5f, 120.0f, -1.5f * 35.0f / 20.0f}},
        {"EqualLanesGoRight", 0.0f, 0.0f, [](Searches&) {}, {true, 1.5f, 120.0f, 1.5f * 35.0f / 20.0f}},
        // The first steps are blocked 10 ahead: the first free one passes them in time.
        {"PastABarrier", 1.0f, 0.0f, [](Searches& t) { t.Block(2.5f, 1, 10); }, {true, 3.5f, 110.0f, 2.5f * 3.5f}},
        // Half a unit of clearance: 175 units a second, and no limit.
        {"NoSpeedLimit", 1.0f, 0.0f, [](Searches& t) { t.Block(2.5f, 1, 0.5f); }, {true, 3.5f, 100.5f, 175.0f}},
        // A rider alongside on the way: every later step is unreachable.
        {"RiderOnTheWay", 1.0f, 0.0f, [](Searches& t) { t.MakeAI("Other", {2.5f, 0, 100}); },
         {false, 1.0f, 100.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
        user = MakeUser({c.userX, 0, 0});
        ai = MakeAI("Rider", {c.riderX, 0, 100});
        c.place(*this);
        Script({});
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPosLeaveUser(x, z, s); }), c.want);
        EXPECT_EQ(Draws(), 0u);
    }
}

// --- a random place on one side ------------------------------------------------------------

TEST_F(Searches, OneSideUsesTheInnerSixtyPercentAndTheShuffledOrder) {
    struct Case {
        const char* name;
        float riderX;
        bool left;
        std::vector<uint32_t> draws;  // ten swaps of two positions each
        Result want;
        size_t drawn;
    };
    std::vector<uint32_t> still(20, 0u);  // every swap of position 0 with itself
    std::vector<uint32_t> third = still;
    third[0] = 0, third[1] = 3;  // the first swap brings step 3 to the front
    const Case cases[] = {
        {"UnshuffledStays", 0.0f, true, still, {true, 0.0f, 120.0f, 0.0f}, 20},
        {"ThirdStepLeft", 0.0f, true, third, {true, -1.5f, 120.0f, -1.5f * 35.0f / 20.0f}, 20},
        {"ThirdStepRight", 0.0f, false, third, {true, 1.5f, 120.0f, 1.5f * 35.0f / 20.0f}, 20},
        // 0.8 units of room: 0.48 used, so no step at all and no draw.
        {"NoRoom", 5.2f, false, {}, {false, 5.2f, 100.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiderAt(c.riderX);
        Script(c.draws);
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(c.left, x, z, s); }), c.want);
        EXPECT_EQ(Draws(), c.drawn);
    }
}

TEST_F(Searches, OneSideCountsSteps) {
    // X = 0: 6 units of room, 3.6 used: steps 0 .. 6; the last swap brings the farthest.
    std::vector<uint32_t> d(20, 0u);
    d[18] = 0, d[19] = 6;
    Script(d);
    Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(false, x, z, s); }),
           {true, 3.0f, 120.0f, 3.0f * 35.0f / 20.0f});
    d[19] = 7;  // 7 wraps to 0 of the 7 candidates
    Script(d);
    Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(false, x, z, s); }),
           {true, 0.0f, 120.0f, 0.0f});
}

TEST_F(Searches, OneSideRejectsSpeedsOverFortyAndRidersOnTheWay) {
    // Something over steps 1 to 3 on the right ([0.5, 1.5]): the candidates are steps 0, 4,
    // 5 and 6, and the first swap (positions 0 and 1) puts step 4 first.
    std::vector<uint32_t> d(20, 0u);
    d[1] = 1;
    struct Case {
        const char* name;
        std::function<void(Searches&)> place;
        Result want;
    };
    const Case cases[] = {
        // Ten units ahead: two units in ten at 35 is 7 a second.
        {"FarBarrierPasses", [](Searches& t) { t.Block(1.0f, 1.0f, 10.0f); }, {true, 2.0f, 110.0f, 7.0f}},
        // One unit ahead: 70 a second is over 40, so the next candidate, step 0, stays.
        {"NearBarrierTooFast", [](Searches& t) { t.Block(1.0f, 1.0f, 1.0f); }, {true, 0.0f, 120.0f, 0.0f}},
        // A rider alongside on the way: step 4 is unreachable.
        {"RiderAlongside", [](Searches& t) { t.MakeAI("Other", {1.0f, 0, 100}); }, {true, 0.0f, 120.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
        user = MakeUser({0, 0, 0});
        ai = MakeAI("Rider", {0, 0, 100});
        c.place(*this);
        Script(d);
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(false, x, z, s); }), c.want);
        EXPECT_EQ(Draws(), 20u);
    }
}

TEST_F(Searches, OneSideProbesFromTheListPositionUpToTheCandidate) {
    // Each candidate at list position p with step s checks the steps p .. s - 1 on the way.
    auto swaps = [](std::vector<std::pair<uint32_t, uint32_t>> pairs) {
        std::vector<uint32_t> d(20, 0u);
        for (size_t i = 0; i < pairs.size(); ++i) d[2 * i] = pairs[i].first, d[2 * i + 1] = pairs[i].second;
        return d;
    };
    // A narrow rider alongside over steps 1 and 2 only ([0.5, 1]): candidates 0, 3, 4, 5, 6.
    auto alongside = [](Searches& t) { t.MakeAI("Other", {0.75f, 0, 100})->ColliderX = 0.5f; };
    struct Case {
        const char* name;
        std::function<void(Searches&)> place;
        std::vector<uint32_t> draws;
        Result want;
    };
    const Case cases[] = {
        // The rider's own lane is blocked 5 ahead; unshuffled, step 1 comes first and its
        // path starts at step 0, so half a unit is made in 5 units of road.
        {"FirstCandidateChecksTheOwnLane", [](Searches& t) { t.Block(-0.5f, 1.0f, 5.0f); }, swaps({}),
         {true, 0.5f, 105.0f, 0.5f * 35.0f / 5.0f}},
        // [6, 3, 4, 5, 0]: 6 and 3 pass step 1, 4 starts at step 2, all blocked; 5 starts at
        // step 3, past the rider.
        {"LaterCandidatesStartFurtherOut", alongside, swaps({{0, 4}}), {true, 2.5f, 120.0f, 2.5f * 35.0f / 20.0f}},
        // [4, 5, 6, 3, 0]: step 3 at position 3 checks nothing, the rider alongside included.
        {"CandidateAtOrBeforeItsPositionChecksNothing", alongside, swaps({{0, 2}, {1, 3}, {2, 4}}),
         {true, 1.5f, 120.0f, 1.5f * 35.0f / 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        Engine::Init({});
        race.ais.clear();
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
        user = MakeUser({0, 0, 0});
        ai = MakeAI("Rider", {0, 0, 100});
        c.place(*this);
        Script(c.draws);
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(false, x, z, s); }), c.want);
        EXPECT_EQ(Draws(), 20u);
    }
}

TEST_F(Searches, SideChoiceIsRandomOnlyNearTheMiddle) {
    struct Case {
        float x;
        std::vector<uint32_t> draws;
        bool left;
    };
    const Case cases[] = {{-5.0f, {}, false}, {5.0f, {}, true},         {4.0f, {}, true},
                          {-4.0f, {}, false}, {0.0f, {49u}, true},      {0.0f, {50u}, false},
                          {3.9f, {0u}, true}, {-3.9f, {100u}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        RiderAt(c.x);
        Script(c.draws);
        EXPECT_EQ(M().FindFitDirection(), c.left);
        EXPECT_EQ(Draws(), c.draws.size());
    }
}

// --- the escape search ---------------------------------------------------------------------

TEST_F(Searches, EscapeSearchTable) {
    struct Case {
        const char* name;
        Fit type;
        float riderX;
        bool blocked;  // a barrier 12 ahead in the rider's lane
        std::vector<uint32_t> draws;
        Result want;
    };
    std::vector<uint32_t> randomRight = {DrawR(0.9f), 50u};  // no stay, right side first
    for (int i = 0; i < 20; ++i) randomRight.push_back(i == 1 ? 2u : 0u);  // bring step 2 first
    const Case cases[] = {
        {"MinMoveFreeStays", Fit::MinMove, 0.0f, false, {}, {true, 0.0f, 110.0f, 0.0f}},
        {"RandomFreeStays", Fit::Random, 0.0f, false, {DrawR(0.79f)}, {true, 0.0f, 110.0f, 0.0f}},
        {"RandomNearTheEdgeMoves", Fit::Random, -4.0f, false,
         [] {
             std::vector<uint32_t> d = {DrawR(0.1f)};  // no side draw at the edge: right
             for (int i = 0; i < 20; ++i) d.push_back(i == 1 ? 4u : 0u);
             return d;
         }(),
         {true, -2.0f, 120.0f, 2.0f * 35.0f / 20.0f}},
        {"RandomTopDrawMoves", Fit::Random, 0.0f, false, randomRight, {true, 1.0f, 120.0f, 1.0f * 35.0f / 20.0f}},
        {"MinMoveBlocked", Fit::MinMove, 0.0f, true, {DrawR(0.5f), 1u}, {true, 1.0f, 114.0f, 35.0f / 12.0f}},
        // The user's lane is the rider's own: no candidate towards it, so the smallest move.
        {"NearestUserFallsBack", Fit::NearestUser, 0.0f, true, {DrawR(0.5f), 0u}, {true, -1.0f, 114.0f, -35.0f / 12.0f}},
        // The first step away is taken with the full clearance, whatever blocks the own lane.
        {"LeaveUserFirst", Fit::LeaveUser, 0.0f, true, {DrawR(0.5f)}, {true, 1.5f, 120.0f, 1.5f * 35.0f / 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race.chunks[0].barriers.clear();
        if (c.blocked) Block(0, 1, 12);
        RiderAt(c.riderX);
        Script(c.draws);
        Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(x, z, s, c.type); }), c.want);
        EXPECT_EQ(Draws(), c.draws.size());
    }
}

TEST_F(Searches, RandomEscapeWithBothSidesFailingStaysButReportsFailure) {
    RiderAt(0.0f);
    Block(0, 12, 5);  // a wall: the rider's place and every step are blocked
    Script({DrawR(0.1f), 0u});
    Expect(Run([&](float& x, float& z, float& s) { return M().FindFitPos(x, z, s, Fit::Random); }),
           {false, 0.0f, 110.0f, 0.0f});
    EXPECT_EQ(Draws(), 2u);
}

TEST_F(Searches, AutoEscapeTypeResolvesOnEachEntry) {
    struct Case {
        Fit stored;
        float r;
        Fit result;
    };
    const Case cases[] = {{Fit::MinMove, 0.0f, Fit::Random},   {Fit::Random, 0.29f, Fit::MinMove},
                          {Fit::Random, 0.3f, Fit::Random},    {Fit::LeaveUser, 0.1f, Fit::MinMove},
                          {Fit::NearestUser, 1.0f, Fit::Random}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        M().mEscapeType = c.stored;
        M().mEscapeStep = AIManager::EscapeStep::DOING;
        Script({DrawR(c.r)});
        M().InitEscapeBlocks(Fit::AUTO);
        EXPECT_EQ(M().mEscapeType, c.result);
        EXPECT_EQ(M().mEscapeStep, AIManager::EscapeStep::THINK);
        EXPECT_EQ(Draws(), 1u);
    }
    Script({});
    M().InitEscapeBlocks(Fit::LeaveUser);
    EXPECT_EQ(M().mEscapeType, Fit::LeaveUser);
    EXPECT_EQ(Draws(), 0u);
}

}  // namespace
}  // namespace kr
