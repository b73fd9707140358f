// The separating-axis verdicts on two boxes agree with Bullet's own contact test wherever
// they give one, and give one for most pairs.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>

#include "engine/physics/box_touch.h"

namespace kr {
namespace {

// The same value goes to ClassifyBoxes and to the check on Bullet's contact distance, so both
// sides answer the same question.
constexpr btScalar kTolerance = 1e-4f;

// Bullet's answer: a contact point no further apart than the tolerance.
class BulletTouch {
public:
    BulletTouch() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}

    bool operator()(btBoxShape& a, const btTransform& pa, btBoxShape& b, const btTransform& pb) {
        // The two objects are never added to the world: contactPairTest takes them directly, so
        // they can live on the stack for one call and nothing is left behind for the next pair.
        btCollisionObject oa, ob;
        oa.setCollisionShape(&a);
        oa.setWorldTransform(pa);
        ob.setCollisionShape(&b);
        ob.setWorldTransform(pb);
        struct Result final : btCollisionWorld::ContactResultCallback {
            bool touch = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // Bullet can report points for shapes that are close but still apart, with a
                // positive distance, so a reported point alone does not count as touching.
                if (cp.getDistance() <= kTolerance) touch = true;
                return 0;
            }
        } result;
        world_.contactPairTest(&oa, &ob, result);
        return result.touch;
    }

private:
    // Members are built in this order and destroyed in reverse: the dispatcher needs the
    // configuration, and the world needs the other three.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
};

// Sizes are half extents, so {1, 1, 1} is a cube of side 2. Changing the margin keeps the outer
// faces of a btBoxShape where they are and moves the inner box instead.
std::unique_ptr<btBoxShape> Box(btVector3 half, btScalar margin = 0.04f) {
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(margin);
    return box;
}

btTransform Pose(btVector3 at, btQuaternion turn = btQuaternion::getIdentity()) { return btTransform(turn, at); }

struct Case {
    const char* name;
    btVector3 halfA, halfB;
    btTransform poseB;
    BoxTouch want;
    // This member comes last with a default, so a row names a pose for the first box only when
    // that box is turned.
    btTransform poseA = Pose({0, 0, 0});
};

TEST(BoxTouchTest, PlainCases) {
    // SIMD_HALF_PI * 0.5 makes this and the two turns below 45 degrees each. A unit half extent
    // then reaches 1.414 along x, so the turned cube meets the other's face below 2.414: it
    // touches at 2.2 and is clear at 2.5.
    const btQuaternion quarterTurnY(btVector3(0, 1, 0), SIMD_HALF_PI * 0.5f);
    const btQuaternion eighthX(btVector3(1, 0, 0), SIMD_HALF_PI * 0.5f), eighthZ(btVector3(0, 0, 1), SIMD_HALF_PI * 0.5f);
    // In the two rows turned both ways the axis (1, 1, 1) decides. Along it the boxes reach about
    // 2.79 together, while their centres are 5.4 / 1.732 = 3.12 apart in the first row and 4.2 /
    // 1.732 = 2.42 in the second.
    const Case cases[] = {
        {"one inside the other", {2, 1, 3}, {0.3f, 0.3f, 0.3f}, Pose({0.5f, 0, 1}), BoxTouch::Touching},
        {"same place, same size", {1, 1, 1}, {1, 1, 1}, Pose({0, 0, 0}), BoxTouch::Touching},
        {"faces overlapping by a tenth", {1, 1, 1}, {1, 1, 1}, Pose({1.9f, 0, 0}), BoxTouch::Touching},
        {"a hand apart along x", {1, 1, 1}, {1, 1, 1}, Pose({2.1f, 0, 0}), BoxTouch::Apart},
        {"far apart", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, Pose({0, 40, 0}), BoxTouch::Apart},
        {"turned, corner into a face", {1, 1, 1}, {1, 1, 1}, Pose({2.2f, 0, 0}, quarterTurnY), BoxTouch::Touching},
        {"turned, corner clear of the face", {1, 1, 1}, {1, 1, 1}, Pose({2.5f, 0, 0}, quarterTurnY), BoxTouch::Apart},
        // Only an edge-by-edge axis parts these: their boxes along x, y and z all overlap.
        {"turned two ways, apart across the edges", {1, 1, 1}, {1, 1, 1}, Pose({2.04f, 1.32f, 2.04f}, eighthZ),
         BoxTouch::Apart, Pose({0, 0, 0}, eighthX)},
        {"turned two ways, edges crossing", {1, 1, 1}, {1, 1, 1}, Pose({1.6f, 1.0f, 1.6f}, eighthZ),
         BoxTouch::Touching, Pose({0, 0, 0}, eighthX)},
        // Faces just touching: the rounded corners make this Bullet's call.
        {"faces flush", {1, 1, 1}, {1, 1, 1}, Pose({2.0f, 0, 0}), BoxTouch::Unsure},
    };
    BulletTouch bullet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Box(c.halfA), b = Box(c.halfB);
        const BoxTouch got = ClassifyBoxes(*a, c.poseA, *b, c.poseB, kTolerance);
        EXPECT_EQ(int(got), int(c.want));
        // Unsure makes no claim, so there is nothing to hold against Bullet's answer.
        if (got != BoxTouch::Unsure) {
            EXPECT_EQ(got == BoxTouch::Touching, bullet(*a, c.poseA, *b, c.poseB));
        }
    }
}

// Random boxes, turned every way, mostly near one another: every verdict given must be
// Bullet's, and only the narrow band where the rounded corners matter is left to it.
TEST(BoxTouchTest, AgreesWithBulletOnRandomPairs) {
    // A fixed seed repeats the same pairs from run to run, so the pair number in a failure can be
    // used to find it again.
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto size = [&] { return btVector3(0.1f + 2.0f * unit(rng), 0.1f + 2.0f * unit(rng), 0.1f + 2.0f * unit(rng)); };
    auto turn = [&] {
        const btVector3 axis(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f);
        // An axis of almost no length cannot be normalised, so such a draw means no turn at all.
        return axis.length2() < 1e-6f ? btQuaternion::getIdentity()
                                      : btQuaternion(axis.normalized(), SIMD_2_PI * unit(rng));
    };
    BulletTouch bullet;
    int given = 0, unsure = 0, touching = 0, apart = 0;
    constexpr int kPairs = 4000;
    for (int n = 0; n < kPairs; ++n) {
        auto a = Box(size()), b = Box(size());
        const btTransform pa = Pose({unit(rng), unit(rng), unit(rng)}, turn());
        const btVector3 dir = btVector3(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f).normalized();
        // Half extents run from 0.1 to 2.1 and centres are up to 4.5 apart, which mixes deep
        // overlaps, near misses and clear gaps.
        const btTransform pb = Pose(pa.getOrigin() + dir * (4.5f * unit(rng)), turn());
        const BoxTouch got = ClassifyBoxes(*a, pa, *b, pb, kTolerance);
        if (got == BoxTouch::Unsure) {
            ++unsure;
            continue;
        }
        ++given;
        const bool touch = bullet(*a, pa, *b, pb);
        (got == BoxTouch::Touching ? touching : apart)++;
        ASSERT_EQ(got == BoxTouch::Touching, touch) << "pair " << n;
    }
    // These floors keep the agreement above from being hollow: a classifier that gave one verdict
    // for everything, or mostly Unsure, would never be contradicted. Each verdict needs more than
    // 400 of the 4000 pairs, and Unsure must stay below 400.
    EXPECT_GT(touching, kPairs / 10);
    EXPECT_GT(apart, kPairs / 10);
    EXPECT_LT(unsure, kPairs / 10) << "the tests settle most pairs";
}

TEST(BoxTouchTest, TinyBoxesAreLeftToBullet) {
    // Margins shrunk to nothing leave no room between the inner and the rounded box.
    auto a = Box({0.0004f, 0.0004f, 0.0004f}, 0.0002f), b = Box({0.0004f, 0.0004f, 0.0004f}, 0.0002f);
    // The cubes are 0.0008 wide with centres 0.0001 apart, so they plainly overlap, yet the
    // expected answer is Unsure: at this size the half extent is just four times the tolerance.
    EXPECT_EQ(int(ClassifyBoxes(*a, Pose({0, 0, 0}), *b, Pose({0.0001f, 0, 0}), kTolerance)), int(BoxTouch::Unsure));
}

}  // namespace
}  // namespace kr
