/*
 * Tests the particle simulation without an engine. Settings go into an emitter, Play starts it,
 * and Step moves it on by a frame time and the emitter's current matrix, while Emit adds particles
 * by hand. The tests then look at the live count, at single particles, or at the camera-facing
 * quads built from them. Most start from one set of quiet settings and switch on just the feature
 * under test, so the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/fx/billboard.h"
#include "engine/render/fx/particle_emitter.h"

namespace kr {
namespace {

const Mat4 kIdentity{1.0f};

// Baseline where nothing is emitted by itself, nothing moves and nothing dies within a test, so
// the live count equals the total emitted. Looping and duration keep their defaults; tests that
// depend on a cycle's length set them.
ParticleSettings LongLived() {
    ParticleSettings s;
    s.lifetimeMin = s.lifetimeMax = 100.0f;
    s.maxParticles = 10000;
    s.rateOverTime = 0.0f;
    s.shape = ParticleShape::Point;
    s.speedMin = s.speedMax = 0.0f;
    return s;
}

// Steps in fixed frames and counts the particles emitted overall.
int RunFor(ParticleEmitter& e, float seconds, float dt) {
    // Rounds instead of truncating, since a float division may land just below a whole number and
    // would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) e.Step(dt, kIdentity);
    return e.aliveCount();
}

struct RateCase {
    float rate;
    float dt;
    float seconds;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.rate << "_per_s_for_" << c.seconds << "s";
}

class ParticleRate : public ::testing::TestWithParam<RateCase> {};

// The part of a particle left over from one step must carry into the next: at 0.5 per second and
// 0.25 s frames each step adds 0.125, so 16 steps give 2. Dropping the fractions would give none.
TEST_P(ParticleRate, EmitsRateTimesTime) {
    const RateCase& c = GetParam();
    ParticleSettings s = LongLived();
    s.rateOverTime = c.rate;
    ParticleEmitter e(s);
    e.Play();
    EXPECT_EQ(RunFor(e, c.seconds, c.dt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleRate,
                         // Frame times are exact in binary so the counts are exact too.
                         ::testing::Values(RateCase{10, 1.0f / 64, 2.0f, 20}, RateCase{10, 0.125f, 1.0f, 10},
                                           RateCase{3, 1.0f / 32, 1.0f, 3}, RateCase{100, 1.0f / 64, 0.5f, 50},
                                           RateCase{0.5f, 0.25f, 4.0f, 2}, RateCase{0, 0.02f, 3.0f, 0}));

// A step includes its start time but not its end time. Step 4 ends at 0.5 s and the total is still
// 5; the burst of 3 goes off in step 5, which begins there. In the same way the next cycle's first
// burst belongs to step 9, not step 8.
TEST(ParticleBursts, FireOncePerCycleAtTheirTime) {
    ParticleSettings s = LongLived();
    s.duration = 1.0f;
    s.looping = true;
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
    ParticleEmitter e(s);
    e.Play();
    // Checkpoints: after n steps of 1/8 s, the total emitted so far.
    const struct {
        int steps;
        int total;
    } table[] = {{1, 5}, {4, 5}, {5, 8}, {8, 8}, {9, 13}, {13, 16}, {17, 21}, {21, 24}};
    // Counts steps across the rows, since the table gives running totals and the emitter is never
    // restarted.
    int done = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.steps);
        for (; done < row.steps; ++done) e.Step(0.125f, kIdentity);
        EXPECT_EQ(e.aliveCount(), row.total);
    }
}

TEST(ParticleBursts, OneShotBurstFiresOnlyOnce) {
    ParticleSettings s = LongLived();
    s.looping = false;
    s.duration = 0.5f;
    s.bursts = {{0.0f, 30}};
    ParticleEmitter e(s);
    e.Play();
    // 3 s is six times the duration, so a cycle that repeated would show up as more than 30. The
    // particles live for 100 s, which is why emission is checked here and not whether the emitter
    // still plays.
    EXPECT_EQ(RunFor(e, 3.0f, 0.02f), 30);
    EXPECT_FALSE(e.isEmitting());
}

TEST(ParticleLifetime, ParticlesDieAtTheEndOfTheirLife) {
    ParticleSettings s = LongLived();
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.0f;
    ParticleEmitter e(s);
    e.Play();
    e.Emit(50);
    // Time runs in three stretches: 0.46 s, before the shortest life of 0.5 s ends; 0.76 s, where
    // some of the 50 random lifetimes are over and others not; and 1.06 s, past the longest.
    RunFor(e, 0.46f, 0.02f);
    EXPECT_EQ(e.aliveCount(), 50);
    for (const Particle& p : e.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    RunFor(e, 0.3f, 0.02f);
    EXPECT_GT(e.aliveCount(), 0);
    EXPECT_LT(e.aliveCount(), 50);
    for (const Particle& p : e.particles()) EXPECT_LT(p.age, p.lifetime);
    RunFor(e, 0.3f, 0.02f);
    EXPECT_EQ(e.aliveCount(), 0);
}

// Emitting and playing end at different times: emission stops at the duration of 1 s, but the
// emitter counts as playing until its last particle has died.
TEST(ParticleOneShot, StopsEmittingAfterItsDurationThenStopsPlaying) {
    ParticleSettings s = LongLived();
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 16.0f;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    ParticleEmitter e(s);
    EXPECT_FALSE(e.isPlaying());
    e.Play();
    for (int i = 0; i < 128; ++i) {  // 2 s
        const int before = e.aliveCount();
        e.Step(1.0f / 64, kIdentity);
        // Step i ends at (i + 1) / 64 s, so 31 is 0.5 s, 62 is one frame before the end of the
        // cycle and 63 is exactly 1 s.
        if (i == 31) {
            EXPECT_EQ(e.aliveCount(), 8);  // 0.5 s at 16 per second, none dead yet
        }
        if (i == 62) {
            EXPECT_TRUE(e.isEmitting());
        }
        if (i == 63) {
            EXPECT_FALSE(e.isEmitting());
        }
        if (i >= 63) {
            EXPECT_LE(e.aliveCount(), before);
        }
        // Step 93 ends at 94 / 64 = 1.47 s. The frames around 1.5 s are left unchecked, and the
        // end state is tested after the full 2 s.
        if (i < 94) {  // the last one, born at 1 s, lives to 1.5 s
            EXPECT_TRUE(e.isPlaying());
        }
    }
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleOneShot, PlayAgainRestartsTheCycle) {
    ParticleSettings s = LongLived();
    s.looping = false;
    s.duration = 0.2f;
    s.bursts = {{0.0f, 4}};
    s.lifetimeMin = s.lifetimeMax = 0.1f;
    ParticleEmitter e(s);
    e.Play();
    RunFor(e, 1.0f, 0.02f);
    EXPECT_FALSE(e.isPlaying());
    // Playing again must take the cycle back to time 0, or the burst there would not go off in the
    // next step.
    e.Play();
    EXPECT_TRUE(e.isPlaying());
    e.Step(0.02f, kIdentity);
    EXPECT_EQ(e.aliveCount(), 4);
}

TEST(ParticleStop, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSettings s = LongLived();
    s.rateOverTime = 64.0f;
    ParticleEmitter e(s);
    e.Play();
    EXPECT_EQ(RunFor(e, 1.0f, 1.0f / 64), 64);
    // Unlike a one-shot that runs out, an explicit stop ends playing at once, even with 64
    // particles alive. They go on being simulated until they die or are cleared.
    e.Stop();
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(RunFor(e, 1.0f, 1.0f / 64), 64);
    e.Stop(true);
    EXPECT_EQ(e.aliveCount(), 0);
}

// The burst alone asks for 100, four times the limit, and the rate keeps asking for more. None die
// in this second, so the count must sit at exactly 25.
TEST(ParticleLimits, MaxParticlesCapsEmission) {
    ParticleSettings s = LongLived();
    s.maxParticles = 25;
    s.rateOverTime = 1000.0f;
    s.bursts = {{0.0f, 100}};
    ParticleEmitter e(s);
    e.Play();
    EXPECT_EQ(RunFor(e, 1.0f, 0.02f), 25);
}

TEST(ParticleSpaceTest, LocalFollowsTheEmitterWorldStaysBehind) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        ParticleSettings s = LongLived();
        s.space = space;
        ParticleEmitter e(s);
        e.Play();
        const Mat4 start = glm::translate(Mat4(1.0f), Vec3(1, 2, 3));
        // A step of zero length gives the emitter its matrix without advancing time. Emit takes no
        // matrix itself, so without this the particle would not be born at (1, 2, 3).
        e.Step(0.0f, start);
        e.Emit(1);
        const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(11, 2, -4));
        e.Step(0.1f, moved);
        ASSERT_EQ(e.aliveCount(), 1);
        const Vec3 w = e.WorldPosition(e.particles()[0], moved);
        // A local particle sits at the emitter's origin and moves with the new matrix; a world one
        // keeps its birthplace.
        const Vec3 expect = space == ParticleSpace::Local ? Vec3(11, 2, -4) : Vec3(1, 2, 3);
        EXPECT_NEAR(glm::length(w - expect), 0.0f, 1e-4f);
    }
}

TEST(ParticleSpaceTest, WorldSpaceVelocityFollowsTheEmitterRotationAtBirth) {
    ParticleSettings s = LongLived();
    s.space = ParticleSpace::World;
    s.shape = ParticleShape::Cone;
    // No angle and no radius leave a single direction, the emitter's +z. At speed 2 for 0.5 s the
    // particle travels 1 m, along world +x because of the yaw at birth.
    s.shapeAngle = 0.0f;
    s.shapeRadius = 0.0f;
    s.speedMin = s.speedMax = 2.0f;
    ParticleEmitter e(s);
    e.Play();
    // Yawed 90 degrees: the emitter's +z points along world +x.
    const Mat4 turned = TRS(Vec3(0, 0, 0), EulerToQuat({0, 90, 0}), Vec3(1, 1, 1));
    e.Step(0.0f, turned);
    e.Emit(1);
    e.Step(0.5f, Mat4(1.0f));  // turning back later does not steer it
    const Vec3 p = e.WorldPosition(e.particles()[0], Mat4(1.0f));
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST(ParticleForces, GravityAndDragShapeTheVelocity) {
    ParticleSettings s = LongLived();
    s.gravityModifier = 1.0f;
    ParticleEmitter e(s);
    e.Play();
    e.Step(0.0f, kIdentity);
    e.Emit(1);
    RunFor(e, 1.0f, 0.01f);
    EXPECT_NEAR(e.particles()[0].velocity.y, -9.81f, 1e-3f);

    ParticleSettings d = LongLived();
    d.speedMin = d.speedMax = 10.0f;
    d.drag = 1.0f;
    ParticleEmitter e2(d);
    e2.Play();
    e2.Step(0.0f, kIdentity);
    e2.Emit(1);
    RunFor(e2, 1.0f, 0.01f);
    const float speed = glm::length(e2.particles()[0].velocity);
    // Drag takes drag * dt off the speed in each step, a factor of 0.99 here, leaving 3.660 after
    // 100 steps. The smooth formula 10 * exp(-1) gives 3.679, which is outside the tolerance, so
    // this pins the per-step form.
    EXPECT_NEAR(speed, 10.0f * std::pow(0.99f, 100.0f), 1e-3f);
}

TEST(ParticleEmission, RateOverDistanceFollowsTheEmittersPath) {
    ParticleSettings s = LongLived();
    s.rateOverDistance = 2.0f;  // per metre
    ParticleEmitter e(s);
    e.Play();
    // 64 steps of 1/8 m along x, then standing still for as long.
    for (int i = 0; i <= 64; ++i) e.Step(1.0f / 64, glm::translate(Mat4(1.0f), Vec3(i * 0.125f, 0, 0)));
    EXPECT_EQ(e.aliveCount(), 16);
    for (int i = 0; i < 64; ++i) e.Step(1.0f / 64, glm::translate(Mat4(1.0f), Vec3(8, 0, 0)));
    EXPECT_EQ(e.aliveCount(), 16);
}

TEST(ParticleGround, ParticlesBounceOffTheGroundAndNeverSinkBelowIt) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        SCOPED_TRACE(static_cast<int>(space));
        ParticleSettings s = LongLived();
        s.space = space;
        s.gravityModifier = 1.0f;
        s.collideWithGround = true;
        // A world height, whatever space the particles live in. The local case would otherwise put
        // the ground 2 m higher, at the emitter's own offset.
        s.groundHeight = 0.5f;
        s.bounce = 0.5f;
        ParticleEmitter e(s);
        e.Play();
        const Mat4 at = glm::translate(Mat4(1.0f), Vec3(0, 2, 0));
        e.Step(0.0f, at);
        e.Emit(1);
        float highestAfterBounce = 0.0f;
        bool bounced = false;
        for (int i = 0; i < 256; ++i) {
            e.Step(1.0f / 128, at);
            const Particle& p = e.particles()[0];
            const float y = e.WorldPosition(p, at).y;
            EXPECT_GE(y, 0.5f - 1e-4f);
            if (e.WorldVelocity(p, at).y > 0.0f) bounced = true;
            // Heights count only from the first upward movement, otherwise the start at y = 2
            // would be the highest. The expected peak is 0.5 + 1.5 / 4 = 0.875, between the two
            // limits.
            if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
        }
        EXPECT_TRUE(bounced);
        // Half the speed back up: a quarter of the 1.5 m drop, well below the start.
        EXPECT_GT(highestAfterBounce, 0.7f);
        EXPECT_LT(highestAfterBounce, 1.1f);
    }
}

TEST(ParticleShapes, ConeStaysWithinItsAngleSphereWithinItsRadius) {
    ParticleSettings s = LongLived();
    s.speedMin = s.speedMax = 1.0f;
    s.shape = ParticleShape::Cone;
    s.shapeAngle = 20.0f;
    s.shapeRadius = 0.0f;
    ParticleEmitter cone(s);
    cone.Play();
    cone.Emit(500);
    for (const Particle& p : cone.particles()) {
        // The speed is 1, so velocity.z is the cosine of the angle to the cone's axis, and at most
        // 20 degrees means at least 0.94.
        EXPECT_GE(p.velocity.z, std::cos(20.0f * kDeg2Rad) - 1e-4f);
    }
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 2.0f;
    ParticleEmitter sphere(s);
    sphere.Play();
    sphere.Emit(500);
    float maxR = 0.0f;
    Vec3 mean{0, 0, 0};
    for (const Particle& p : sphere.particles()) {
        maxR = std::max(maxR, glm::length(p.position));
        mean += p.velocity / 500.0f;
    }
    EXPECT_LE(maxR, 2.0f + 1e-4f);
    // Rules out a sphere that bunches its particles near the centre; with 500 samples some must
    // come close to the radius of 2.
    EXPECT_GT(maxR, 1.5f);
    EXPECT_LT(glm::length(mean), 0.2f);  // outward in every direction
}

TEST(ParticleSeed, SameSeedSameEffect) {
    ParticleSettings s = LongLived();
    s.shape = ParticleShape::Sphere;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    s.seed = 1234;
    ParticleEmitter a(s), b(s);
    a.Play();
    b.Play();
    a.Emit(20);
    b.Emit(20);
    // Direction and speed are both random here, so exact equality shows that the two emitters draw
    // the same numbers in the same order.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST(ParticleCurves, KeysInterpolateAndHoldAtTheEnds) {
    const FloatCurve curve{{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}};
    const struct {
        float t, v;
    } table[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1}, {2, 1}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(curve.Evaluate(row.t), row.v) << row.t;
    // A curve without keys gives 1, which leaves the value it scales unchanged.
    EXPECT_FLOAT_EQ(FloatCurve().Evaluate(0.3f), 1.0f);

    ColorGradient g;
    // Two keys of five numbers: time 1 with (0, 0, 1, 0) and time 0 with white. Halfway between
    // them lies (0.5, 0.5, 1, 0.5). The list of three further down is refused and must leave both
    // keys in place.
    ASSERT_TRUE(g.FromFloats({1, 0, 0, 1, 0, 0, 1, 1, 1, 1}));  // given out of order
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 1.0f, 0.5f));
    EXPECT_FALSE(g.FromFloats({0, 1, 1}));
    EXPECT_EQ(g.keys().size(), 2u);
}

TEST(ParticleBillboards, QuadsFaceTheCameraAndFollowSizeAndColourOverLife) {
    ParticleSettings s = LongLived();
    s.sizeMin = s.sizeMax = 2.0f;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.sizeOverLife = FloatCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    s.colorOverLife = ColorGradient{{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    ParticleEmitter e(s);
    e.Play();
    e.Step(0.0f, kIdentity);
    e.Emit(3);
    e.Step(0.5f, kIdentity);

    BillboardCamera cam;
    cam.position = {0, 5, -10};
    cam.forward = glm::normalize(Vec3(0, -5, 10));
    cam.right = {1, 0, 0};
    // The order of the operands matters: forward cross right points upwards here, right cross
    // forward would point down.
    cam.up = glm::cross(cam.forward, cam.right);
    FxMesh mesh;
    BuildParticleQuads(e, kIdentity, cam, mesh);
    ASSERT_EQ(mesh.quadCount(), 3u);
    for (size_t q = 0; q < 3; ++q) {
        const FxVertex* v = &mesh.vertices[q * 4];
        // Vertices 1 and 3 are the neighbours of vertex 0 around the quad, so these are two sides
        // and not a diagonal. Both must be at right angles to the view direction.
        const Vec3 edgeA = v[1].position - v[0].position;
        const Vec3 edgeB = v[3].position - v[0].position;
        EXPECT_NEAR(glm::dot(edgeA, cam.forward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(edgeB, cam.forward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(edgeA), 1.0f, 1e-4f);  // half the start size at half its life
        EXPECT_EQ(v[0].r, 255);
        // Alpha has faded to 0.5 at half the life, and 0.5 * 255 rounds to 128.
        EXPECT_EQ(v[0].a, 128);
    }
}

}  // namespace
}  // namespace kr
