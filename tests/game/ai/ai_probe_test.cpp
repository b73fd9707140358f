// The lane finder's probes: rider-sized boxes around the rider for the user, the other AI
// riders and the barriers of the road sections.
#include "tests/game/ai/ai_fixture.h"

namespace kr {
namespace {

// The rider's box covers x -0.5 to 0.5 and z 99 to 101, and the expected hits and distances below
// are worked out from it.
class Probes : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        user = MakeUser({0, 0, 0});  // far behind unless a case moves it
        ai = MakeAI("Rider", {0, 0, 100});
        race.chunks = {{-50.0f, {}}, {150.0f, {}}};
    }
    AIManager& M() { return *ai->aiMgr; }
    Runner_Player* user = nullptr;
    Runner_AI* ai = nullptr;
};

// Each interval is a start and a length. 0+1 and 1+1 share just the point 1 and count as apart,
// while a start of 0.9 overlaps by 0.1. The pairs are tried in both orders, since the answer must
// not depend on which comes first.
TEST_F(Probes, IntervalsThatOnlyTouchAreApart) {
    struct Case {
        float a, wa, b, wb;
        bool apart;
    };
    const Case cases[] = {{0, 1, 1, 1, true},  {1, 1, 0, 1, true},   {0, 1, 0.9f, 1, false}, {0.9f, 1, 0, 1, false},
                          {0, 4, 1, 1, false}, {1, 1, 0, 4, false},  {0, 1, 3, 1, true},     {0, 0, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "+" << c.wa << " / " << c.b << "+" << c.wb);
        EXPECT_EQ(AIManager::Apart(c.a, c.wa, c.b, c.wb), c.apart);
        // The same intervals as the x side of two rectangles that overlap along y.
        EXPECT_EQ(AIManager::IsCollisionWithRect(c.a, 0, c.wa, 1, c.b, 0.5f, c.wb, 1), !c.apart);
        // Here the second rectangle starts at y 1, where the first one ends, so they do not
        // collide whatever their x sides do.
        EXPECT_FALSE(AIManager::IsCollisionWithRect(c.a, 0, c.wa, 1, c.b, 1, c.wb, 1));
    }
}

// A section holds both of its ends: the first covers -50 to 150 and the second 150 to 350. At z
// 150 both match and the lower index wins. Outside them all, or with no sections, the answer is
// -1.
TEST_F(Probes, CurrentChunkIsTheFirstSectionHoldingTheRider) {
    struct Case {
        float z;
        int chunk;
    };
    for (const Case& c : {Case{-60.0f, -1}, Case{-50.0f, 0}, Case{149.0f, 0}, Case{150.0f, 0}, Case{150.5f, 1},
                          Case{350.0f, 1}, Case{350.5f, -1}}) {
        SCOPED_TRACE(c.z);
        ai->transform()->setPosition({0, 0, c.z});
        EXPECT_EQ(M().FindCurrentChunk(), c.chunk);
    }
    race.chunks.clear();
    EXPECT_EQ(M().FindCurrentChunk(), -1);
}

// With equal boxes the user is found when it is less than 1 away sideways and less than 2 along
// the road, with heights at most 1.5 apart. Touching edges do not count on the road plane, but a
// height difference of exactly 1.5 still does.
TEST_F(Probes, UserProbeNeedsOverlapAlongBothAxesAndAtHeight) {
    struct Case {
        Vec3 user;
        bool found;
    };
    const Case cases[] = {
        {{0.5f, 0, 101}, true},   {{1.0f, 0, 100}, false},  // touching sideways
        {{0.99f, 0, 100}, true},  {{0, 0, 102}, false},     // touching along the road
        {{0, 1.5f, 100}, true},   {{0, 1.51f, 100}, false}, // heights more than 1.5 apart
        {{-0.9f, 0, 98.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user.x << " " << c.user.y << " " << c.user.z);
        user->transform()->setPosition(c.user);
        const auto hit = M().FindUserCollider(ai->transform()->position());
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_EQ(hit->x, c.user.x);
        EXPECT_EQ(hit->z, c.user.z);
        EXPECT_EQ(hit->w, 1.0f);
        EXPECT_EQ(hit->h, 2.0f);
        EXPECT_EQ(hit->type, 0);
        // The distance runs from the rider's front at 101 to the near end of the user's box, so it
        // is negative for a user alongside: at z 101 it is 100 - 101 = -1.
        EXPECT_FLOAT_EQ(hit->distance, (c.user.z - 1.0f) - 101.0f);
        EXPECT_FLOAT_EQ(M().Distance(*hit), (c.user.z - 1.0f) - 101.0f);
    }
}

// The list also holds the searching rider, which is told apart by name and not by pointer. Without
// that check it would find its own box every time.
TEST_F(Probes, OtherRidersSkipTheDeadAndTheRiderItself) {
    Runner_AI* dead = MakeAI("Dead", {0.2f, 0, 100});
    dead->state = Runner_Player::RunnerState::DEAD;
    const Vec3 p = ai->transform()->position();
    EXPECT_FALSE(M().FindAIsCollider(p).has_value());  // itself and a dead rider only
    MakeAI("Rider", {0.3f, 0, 100});  // the same name counts as itself
    EXPECT_FALSE(M().FindAIsCollider(p).has_value());
    Runner_AI* other = MakeAI("Other", {-0.5f, 0, 101.5f});
    const auto hit = M().FindAIsCollider(p);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->x, -0.5f);
    EXPECT_EQ(hit->z, 101.5f);
    EXPECT_EQ(hit->type, 0);
    EXPECT_FLOAT_EQ(M().Distance(*hit), 100.5f - 101.0f);
    other->state = Runner_Player::RunnerState::STOP;  // a stopped rider still blocks
    EXPECT_TRUE(M().FindAIsCollider(p).has_value());
}

// The first living rider that overlaps on the road plane settles the search, even when its height
// then rules it out. The flying one is 2 units up, over the limit of 1.5, so the grounded one
// after it is not reached. The order of race.ais therefore matters.
TEST_F(Probes, ARiderInTheAirHidesTheOnesBehindItInTheList) {
    MakeAI("Flying", {0.5f, 2.0f, 100});
    MakeAI("Grounded", {-0.5f, 0, 100});
    EXPECT_FALSE(M().FindAIsCollider(ai->transform()->position()).has_value());
    // In the other order the grounded one is found.
    std::swap(race.ais[1], race.ais[2]);
    const auto hit = M().FindAIsCollider(ai->transform()->position());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->x, -0.5f);
}

TEST_F(Probes, BarriersAreSeenUpToTwentyUnitsAhead) {
    struct Case {
        float nearEndAhead;  // from the rider's front (z 101)
        Vec3 size;
        float x, y;
        bool found;
    };
    // The look-ahead box runs from the rider's back at 99 to 121. At -3 a barrier covers 98 to 100
    // and still overlaps; at -4 it ends at 99 and just touches. The 3 wide barrier at x 1.9 starts
    // at 0.4, inside the rider's half width of 0.5. The height limit is 1.25, itself included.
    const Case cases[] = {
        {15.0f, {1, 1, 2}, 0.0f, 0.0f, true},   {25.0f, {1, 1, 2}, 0.0f, 0.0f, false},
        {20.0f, {1, 1, 2}, 0.0f, 0.0f, false},  // touching the look-ahead's end
        {19.9f, {1, 1, 2}, 0.0f, 0.0f, true},   {-3.0f, {1, 1, 2}, 0.0f, 0.0f, true},  // alongside
        {-4.0f, {1, 1, 2}, 0.0f, 0.0f, false},  // behind: its far end touches the rider's back
        {5.0f, {1, 1, 2}, 1.0f, 0.0f, false},   // touching sideways
        {5.0f, {3, 1, 2}, 1.9f, 0.0f, true},    {5.0f, {1, 1, 2}, 0.0f, 1.26f, false},  // above
        {5.0f, {1, 1, 2}, 0.0f, 1.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nearEndAhead << " ahead at x " << c.x << " y " << c.y);
        // Turns the near end into a centre: 15 ahead with a depth of 2 gives 101 + 15 + 1 = 117.
        const float z = 101.0f + c.nearEndAhead + c.size.z / 2.0f;
        race.chunks[0].barriers = {{{c.x, c.y, z}, c.size}};
        const auto hit = M().FindBarrierCollider(0, ai->transform()->position());
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        // Type 1 marks a barrier, where the user and the other riders are reported with type 0.
        EXPECT_EQ(hit->type, 1);
        EXPECT_EQ(hit->len, 20.0f);
        EXPECT_EQ(hit->w, c.size.x);
        EXPECT_EQ(hit->h, c.size.z);
        EXPECT_FLOAT_EQ(M().Distance(*hit), c.nearEndAhead);
    }
}

// Unlike the search among riders, this one goes on after a hit at the wrong height. Both barriers
// lie within the look-ahead, so the second is what must be returned.
TEST_F(Probes, ABarrierAtTheWrongHeightIsSkippedForTheNext) {
    race.chunks[0].barriers = {{{0, 5, 110}, {1, 1, 2}}, {{0.2f, 0, 112}, {1, 1, 2}}};
    const auto hit = M().FindBarrierCollider(0, ai->transform()->position());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->x, 0.2f);
}

// With two sections, index 2 is reduced by 2 to section 0, which lets a caller ask for the section
// after the last. Index 4 becomes 2, still out of range, and finds nothing, as does -1.
TEST_F(Probes, TheSectionAfterTheLastIsTheFirst) {
    race.chunks[0].barriers = {{{0, 0, 110}, {1, 1, 2}}};
    const Vec3 p = ai->transform()->position();
    EXPECT_TRUE(M().FindBarrierCollider(2, p).has_value());
    EXPECT_FALSE(M().FindBarrierCollider(1, p).has_value());
    EXPECT_FALSE(M().FindBarrierCollider(4, p).has_value());  // reduced once only
    EXPECT_FALSE(M().FindBarrierCollider(-1, p).has_value());
}

// Each new obstacle is added while the earlier ones stay, so a changed answer shows which source
// is asked first. The x values 0, 0.5 and -0.5 tell the barrier, the rider and the user apart.
TEST_F(Probes, TwoChunkProbeAsksUserThenRidersThenBothSections) {
    race.chunks[1].barriers = {{{0, 0, 112}, {1, 1, 2}}};
    const Vec3 p = ai->transform()->position();
    auto hit = M().FindColliderWith2Chunk(0, p);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->type, 1);  // from the next section
    MakeAI("Other", {0.5f, 0, 100});
    hit = M().FindColliderWith2Chunk(0, p);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->x, 0.5f);
    user->transform()->setPosition({-0.5f, 0, 100});
    hit = M().FindColliderWith2Chunk(0, p);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->x, -0.5f);
    EXPECT_FALSE(M().FindColliderWith2Chunk(-1, p + Vec3(3, 0, 0)).has_value());  // no section: no barriers
}

}  // namespace
}  // namespace kr
