#include "engine/render/flat_weld.h"

#include <gtest/gtest.h>

#include "engine/render/primitives.h"

namespace kr {
namespace {

// A welded triangle must be the source triangle with its corners turned (same winding), the
// face's normal and colour on its last corner, and, where texture coordinates are kept,
// each corner's texture coordinate.
void ExpectSameTriangles(const Mesh& source, const WeldedMesh& welded, bool keepUv) {
    const auto& sv = source.vertices();
    const auto& si = source.indices();
    ASSERT_EQ(welded.indices.size(), si.size());
    for (uint32_t i : welded.indices) ASSERT_LT(i, welded.vertices.size());
    for (size_t t = 0; t < si.size(); t += 3) {
        SCOPED_TRACE("triangle " + std::to_string(t / 3));
        const Vertex* w[3] = {&welded.vertices[welded.indices[t]], &welded.vertices[welded.indices[t + 1]],
                              &welded.vertices[welded.indices[t + 2]]};
        int turn = -1;
        for (int k = 0; k < 3 && turn < 0; ++k) {
            bool all = true;
            for (int c = 0; c < 3; ++c) {
                const Vertex& s = sv[si[t + (c + k) % 3]];
                all = all && w[c]->position == s.position && (!keepUv || w[c]->uv == s.uv);
            }
            if (all) turn = k;
        }
        ASSERT_GE(turn, 0) << "corners do not match the source triangle in its winding";
        const Vertex& face = sv[si[t]];
        EXPECT_EQ(w[2]->normal, face.normal);
        EXPECT_EQ(w[2]->color, face.color);
    }
}

struct WeldCase {
    PrimitiveType type;
    bool keepUv;
    float maxShare;  // welded vertices per source vertex, at most
};

class FlatWeldTest : public ::testing::TestWithParam<WeldCase> {};

TEST_P(FlatWeldTest, KeepsEveryTriangleWithFewerVertices) {
    const WeldCase& c = GetParam();
    SCOPED_TRACE(std::string(PrimitiveName(c.type)) + (c.keepUv ? " with uv" : " without uv"));
    PrimitiveOptions o;
    o.color = Color(0.3f, 0.5f, 0.7f, 1);
    MeshPtr mesh = MakePrimitive(c.type, DefaultPrimitiveSize(c.type), o);
    ASSERT_TRUE(HasFlatFaces(mesh->vertices(), mesh->indices()));
    std::optional<WeldedMesh> welded = WeldFlatTriangles(mesh->vertices(), mesh->indices(), c.keepUv);
    ASSERT_TRUE(welded);
    ExpectSameTriangles(*mesh, *welded, c.keepUv);
    EXPECT_LE(static_cast<float>(welded->vertices.size()), c.maxShare * static_cast<float>(mesh->vertices().size()));
}

// Every triangle needs a vertex of its own face, so a mesh can never drop below one vertex
// per distinct face; a quad's two halves share theirs.
INSTANTIATE_TEST_SUITE_P(Primitives, FlatWeldTest,
                         ::testing::Values(WeldCase{PrimitiveType::Box, false, 0.30f},
                                           WeldCase{PrimitiveType::Box, true, 0.60f},
                                           WeldCase{PrimitiveType::Sphere, false, 0.42f},
                                           WeldCase{PrimitiveType::Cylinder, false, 0.25f},
                                           WeldCase{PrimitiveType::Capsule, false, 0.40f},
                                           WeldCase{PrimitiveType::Cone, false, 0.25f},
                                           WeldCase{PrimitiveType::Wedge, false, 0.33f},
                                           WeldCase{PrimitiveType::Wedge, true, 0.60f},
                                           WeldCase{PrimitiveType::Plane, true, 0.67f}));

Vertex V(Vec3 p, Vec3 n, Vec4 color, Vec2 uv = {0, 0}) { return {p, n, color, uv}; }

TEST(FlatWeld, NeighboursOfDifferentColourKeepTheirOwn) {
    // Two triangles sharing an edge, same plane, different colours.
    const Vec3 up{0, 1, 0};
    const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Mesh m;
    m.SetGeometry({V({0, 0, 0}, up, red), V({0, 0, 1}, up, red), V({1, 0, 1}, up, red),  //
                   V({0, 0, 0}, up, blue), V({1, 0, 1}, up, blue), V({1, 0, 0}, up, blue)},
                  {0, 1, 2, 3, 4, 5});
    std::optional<WeldedMesh> w = WeldFlatTriangles(m.vertices(), m.indices(), false);
    ASSERT_TRUE(w);
    ExpectSameTriangles(m, *w, false);
    EXPECT_EQ(w->vertices.size(), 4u);  // the four corners of the square, each face on its own one
}

TEST(FlatWeld, ApartTextureCoordinatesStayApart) {
    // The same corner positions with different texture coordinates on the second triangle.
    const Vec3 up{0, 1, 0};
    const Vec4 white{1};
    Mesh m;
    m.SetGeometry({V({0, 0, 0}, up, white, {0, 0}), V({0, 0, 1}, up, white, {0, 1}), V({1, 0, 1}, up, white, {1, 1}),
                   V({0, 0, 0}, up, white, {0.5f, 0}), V({1, 0, 1}, up, white, {1, 1}), V({1, 0, 0}, up, white, {1, 0})},
                  {0, 1, 2, 3, 4, 5});
    std::optional<WeldedMesh> kept = WeldFlatTriangles(m.vertices(), m.indices(), true);
    ASSERT_TRUE(kept);
    ExpectSameTriangles(m, *kept, true);
    EXPECT_EQ(kept->vertices.size(), 5u);  // (0,0,0) twice: its texture coordinates differ
    std::optional<WeldedMesh> merged = WeldFlatTriangles(m.vertices(), m.indices(), false);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->vertices.size(), 4u);
}

TEST(FlatWeld, RefusesMeshesThatAreNotFlat) {
    const Vec3 up{0, 1, 0};
    struct Case {
        const char* what;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    const Case cases[] = {
        {"corner colours differ",
         {V({0, 0, 0}, up, {1, 0, 0, 1}), V({0, 0, 1}, up, {0, 1, 0, 1}), V({1, 0, 1}, up, {1, 0, 0, 1})},
         {0, 1, 2}},
        {"corner normals differ",
         {V({0, 0, 0}, up, {1, 1, 1, 1}), V({0, 0, 1}, {0, 0, 1}, {1, 1, 1, 1}), V({1, 0, 1}, up, {1, 1, 1, 1})},
         {0, 1, 2}},
        {"index out of range", {V({0, 0, 0}, up, {1, 1, 1, 1}), V({0, 0, 1}, up, {1, 1, 1, 1})}, {0, 1, 2}},
        {"partial triangle", {V({0, 0, 0}, up, {1, 1, 1, 1}), V({0, 0, 1}, up, {1, 1, 1, 1})}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(HasFlatFaces(c.vertices, c.indices));
        EXPECT_FALSE(WeldFlatTriangles(c.vertices, c.indices, false));
    }
}

}  // namespace
}  // namespace kr
