/*
 * Exercises the pair table and the layer matrix directly, with plain numbers for colliders and no
 * scene or physics world. Each simulated step runs BeginStep, then Touch or KeepIf, then EndStep,
 * and the tests read Touching and size once a step has ended. Touch's result is the enter signal:
 * true when the pair was not touching in the step before, whichever id comes first.
 */
#include "engine/physics/trigger_pairs.h"

#include <gtest/gtest.h>

#include "engine/physics/layers.h"

namespace kr::test {
namespace {

TEST(TriggerPairsTest, APairEntersOnceWhileItKeepsTouching) {
    TriggerPairs pairs;
    int enters = 0;
    for (int step = 0; step < 5; ++step) {
        pairs.BeginStep();
        if (pairs.Touch(1, 2)) ++enters;
        if (pairs.Touch(2, 1)) ++enters;  // the same pair, seen from the other side
        pairs.EndStep();
    }
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(pairs.Touching(2, 1));
}

TEST(TriggerPairsTest, APairEntersAgainAfterAStepApart) {
    TriggerPairs pairs;
    // Enters fall on indices 0, 3 and 6, each the first touch after a gap or the start, which
    // makes three.
    const bool touching[] = {true, true, false, true, false, false, true};
    int enters = 0;
    for (bool t : touching) {
        // Steps without a touch still begin and end, since that is what lets the pair lapse.
        pairs.BeginStep();
        if (t && pairs.Touch(7, 3)) ++enters;
        pairs.EndStep();
    }
    EXPECT_EQ(enters, 3);
}

TEST(TriggerPairsTest, RemovingAColliderForgetsOnlyItsPairs) {
    TriggerPairs pairs;
    pairs.BeginStep();
    pairs.Touch(1, 2);
    pairs.Touch(1, 3);
    pairs.Touch(4, 5);
    pairs.EndStep();
    pairs.Remove(1);
    EXPECT_FALSE(pairs.Touching(1, 2));
    EXPECT_FALSE(pairs.Touching(3, 1));
    EXPECT_TRUE(pairs.Touching(4, 5));
    EXPECT_EQ(pairs.size(), 1u);
}

TEST(LayerMatrixTest, IgnoringIsSymmetricAndReversible) {
    LayerCollisionMatrix m;
    EXPECT_TRUE(m.Collides(10, 13));
    m.SetIgnore(10, 13, true);
    EXPECT_TRUE(m.Ignores(10, 13));
    EXPECT_TRUE(m.Ignores(13, 10));
    EXPECT_TRUE(m.Collides(10, 12));
    EXPECT_EQ(m.MaskOf(10), kAllLayers & ~LayerBit(13));
    m.SetIgnore(13, 10, false);
    EXPECT_TRUE(m.Collides(10, 13));
}

TEST(LayerMatrixTest, DefaultCastMaskSkipsOnlyTheIgnoreRaycastLayer) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ((kDefaultRaycastLayers & LayerBit(layer)) != 0, layer != kIgnoreRaycastLayer);
    }
    // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so layers out of range must come
    // back as an empty mask.
    EXPECT_EQ(LayerBit(32), 0u);
    EXPECT_EQ(LayerBit(-1), 0u);
}

// Pairs of shapes that did not move carry over a step without a new test; only those seen
// at rest do, not those crossed along a sweep.
TEST(TriggerPairsTest, KeptPairsStayWithoutEnteringAgain) {
    struct Case {
        const char* name;
        bool atRest;
        bool still;
        bool kept;
    };
    const Case cases[] = {
        {"at rest, both still", true, true, true},
        {"at rest, one moved", true, false, false},
        {"crossed on a sweep", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerPairs pairs;
        pairs.BeginStep();
        EXPECT_TRUE(pairs.Touch(1, 2, c.atRest));
        pairs.EndStep();
        pairs.BeginStep();
        // This also pins the argument order: if the ids came as 2, 1, the first case would lose
        // its pair.
        pairs.KeepIf([&](uint64_t a, uint64_t b) { return a == 1 && b == 2 && c.still; });
        pairs.EndStep();
        EXPECT_EQ(pairs.Touching(1, 2), c.kept);
        pairs.BeginStep();
        EXPECT_EQ(pairs.Touch(2, 1), !c.kept) << "a kept pair does not enter again";
        pairs.EndStep();
    }
}

TEST(TriggerPairsTest, ASweepAndARestingTouchInOneStepCountAsAtRest) {
    TriggerPairs pairs;
    pairs.BeginStep();
    // The sweep comes first, so the later resting touch must upgrade a pair already recorded in
    // this step. Otherwise KeepIf would drop it, although the predicate accepts everything.
    pairs.Touch(1, 2, false);
    pairs.Touch(2, 1, true);
    pairs.EndStep();
    pairs.BeginStep();
    pairs.KeepIf([](uint64_t, uint64_t) { return true; });
    pairs.EndStep();
    EXPECT_TRUE(pairs.Touching(1, 2));
}

}  // namespace
}  // namespace kr::test
