/*
 * Lays skid sections into a fixed-size ring and checks the indices returned, the quads built from
 * joined sections, and the version number that changes with the content. Each added section names
 * the one before it by index, and only such a pair becomes a quad. When the ring is full, new
 * sections overwrite the oldest.
 */
#include <gtest/gtest.h>

#include "engine/render/fx/skid_marks.h"

namespace kr {
namespace {

// Lays a straight strip along +z, one section per metre.
std::vector<int> Strip(SkidMarks& m, int sections, float x = 0.0f, float z0 = 0.0f) {
    std::vector<int> idx;
    // The first section has no predecessor; after that each returned index goes into the next call
    // to keep the strip joined.
    int last = -1;
    for (int i = 0; i < sections; ++i) {
        last = m.AddSkidMark({x, 0, z0 + i}, kVec3Up, 1.0f, last);
        idx.push_back(last);
    }
    return idx;
}

TEST(SkidMarks, IndicesWrapAroundTheRing) {
    SkidMarks m;
    m.setMaxMarks(4);
    const std::vector<int> got = Strip(m, 10);
    const std::vector<int> expect = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    EXPECT_EQ(got, expect);
    EXPECT_EQ(m.sectionCount(), 4);
}

// A strip of n sections has n - 1 joins. With room for 5 and two strips of 3, the sixth section
// overwrites the first, leaving 1 join in the old strip and 2 in the new.
TEST(SkidMarks, JoinedSectionsMakeQuads) {
    struct Case {
        int maxMarks;
        std::vector<int> strips;  // sections per strip, laid one after another
        size_t quads;
    };
    const std::vector<Case> cases = {
        {100, {1}, 0},
        {100, {2}, 1},
        {100, {5}, 4},
        {100, {5, 3}, 6},    // a new strip does not join the last one
        {4, {6}, 3},         // only the newest 4 sections live: 3 joins between them
        {5, {3, 3}, 3},      // the first strip's first section was reused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "max " << c.maxMarks << " strips " << c.strips.size());
        SkidMarks m;
        m.setMaxMarks(c.maxMarks);
        float x = 0.0f;
        for (int n : c.strips) {
            Strip(m, n, x);
            x += 5.0f;
        }
        FxMesh mesh;
        m.Build(mesh);
        EXPECT_EQ(mesh.quadCount(), c.quads);
    }
}

TEST(SkidMarks, QuadsHaveTheMarkWidthAndSitAboveTheGround) {
    SkidMarks m;
    m.markWidth = 0.4f;
    m.groundOffset = 0.05f;
    m.setMaxMarks(16);
    int a = m.AddSkidMark({0, 1, 0}, kVec3Up, 0.5f, -1);
    m.AddSkidMark({0, 1, 2}, kVec3Up, 1.0f, a);
    FxMesh mesh;
    m.Build(mesh);
    ASSERT_EQ(mesh.quadCount(), 1u);
    for (const FxVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, 1.05f, 1e-5f);
        // The strip runs along z, so its width of 0.4 lies along x, 0.2 to each side.
        EXPECT_NEAR(std::fabs(v.position.x), 0.2f, 1e-5f);  // across the direction of travel
    }
    // Opacity follows each section's intensity.
    EXPECT_EQ(mesh.vertices[0].a, static_cast<uint8_t>(m.color.a * 0.5f * 255.0f + 0.5f));
    EXPECT_EQ(mesh.vertices[2].a, static_cast<uint8_t>(m.color.a * 255.0f + 0.5f));
}

TEST(SkidMarks, BadLastIndexStartsANewStrip) {
    SkidMarks m;
    m.setMaxMarks(8);
    m.AddSkidMark({0, 0, 0}, kVec3Up, 1, -1);
    // 99 lies beyond the ring of 8 and -7 below it. Both act like -1, so three single sections are
    // left and nothing joins.
    m.AddSkidMark({0, 0, 1}, kVec3Up, 1, 99);
    m.AddSkidMark({0, 0, 2}, kVec3Up, 1, -7);
    FxMesh mesh;
    m.Build(mesh);
    EXPECT_EQ(mesh.quadCount(), 0u);
}

// Adding and clearing must both raise the version, so that comparing it with an earlier value
// shows that the marks have changed.
TEST(SkidMarks, ChangesBumpTheVersion) {
    SkidMarks m;
    m.setMaxMarks(8);
    const uint32_t v0 = m.version();
    m.AddSkidMark({0, 0, 0}, kVec3Up, 1, -1);
    EXPECT_GT(m.version(), v0);
    const uint32_t v1 = m.version();
    m.Clear();
    EXPECT_GT(m.version(), v1);
    FxMesh mesh;
    m.Build(mesh);
    EXPECT_EQ(mesh.quadCount(), 0u);
}

}  // namespace
}  // namespace kr
