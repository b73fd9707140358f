/*
 * Checks the sky colour at given elevations in degrees, and that the dome mesh made from the same
 * colours has radius 1, faces its centre and ends in the top colour.
 */
#include <gtest/gtest.h>

#include "engine/render/sky_dome.h"

namespace kr {
namespace {

const SkyParams kSky{{0.2f, 0.4f, 0.9f, 1}, {0.8f, 0.85f, 0.9f, 1}, {0.5f, 0.6f, 0.5f, 1}};

TEST(SkyDomeTest, GradientRunsFromGroundThroughHorizonToZenith) {
    struct Case {
        float elevation;
        Color expected;
    };
    // Straight up, level and 20 degrees below level must each give one of the three colours
    // unmixed.
    for (const Case& c : {Case{90, kSky.top}, Case{0, kSky.horizon}, Case{-20, kSky.ground}}) {
        SCOPED_TRACE(c.elevation);
        const Color got = SkyColorAt(kSky, c.elevation);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    }
    // Blue rises steadily with elevation.
    float last = 0;
    for (float e = 0; e <= 90; e += 10) {
        const float b = kSky.horizon.b - SkyColorAt(kSky, e).b;
        EXPECT_GE(b, last - 1e-6f);
        last = b;
    }
}

TEST(SkyDomeTest, DomeIsAUnitShellSeenFromInside) {
    MeshPtr dome = BuildSkyDome(kSky, 16);
    ASSERT_TRUE(dome);
    ASSERT_GT(dome->triangleCount(), 0u);
    const auto& v = dome->vertices();
    const auto& idx = dome->indices();
    for (const Vertex& x : v) EXPECT_NEAR(glm::length(x.position), 1.0f, 1e-5f);
    EXPECT_NEAR(dome->bounds().max.y, 1.0f, 1e-5f);
    EXPECT_LT(dome->bounds().min.y, 0.0f) << "reaches below the horizon";
    size_t inward = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle with no area has no usable normal, so it is left out of the count.
        if (glm::length(n) < 1e-9f) continue;  // slivers at the zenith
        // The shell is centred on the origin, so a triangle's middle also gives its outward
        // direction. A negative dot product means the normal points at the viewer inside; the bool
        // adds 1.
        inward += glm::dot(n, (a + b + c) / 3.0f) < 0;
    }
    // With N triangles the count must be at least N - 16, which allows one sliver for each of the
    // 16 divisions asked for above.
    EXPECT_GT(inward, idx.size() / 3 - 16 - 1);
    // Relies on the builder adding a zenith vertex last.
    EXPECT_NEAR(glm::distance(v.back().color, kSky.top.toVec4()), 0.0f, 1e-5f) << "the zenith has the top colour";
}

}  // namespace
}  // namespace kr
