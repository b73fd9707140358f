#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace kr {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vec3 size;
    int triangles;        // expected with 12 segments and 8 rings
    float boundsTolerance;  // round shapes only approach their size at the sampled angles
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, FlatShadedOutwardAndSized) {
    const PrimitiveCase& c = GetParam();
    SCOPED_TRACE(PrimitiveName(c.type));
    PrimitiveOptions o;
    o.segments = 12;
    o.rings = 8;
    o.color = Color(0.2f, 0.4f, 0.6f, 1);
    MeshPtr mesh = MakePrimitive(c.type, c.size, o);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(static_cast<int>(mesh->triangleCount()), c.triangles);
    // Flat shading: three corners of their own for every triangle.
    EXPECT_EQ(mesh->vertices().size(), mesh->indices().size());
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    // The middle of the distinct corners lies inside every one of these convex shapes.
    std::vector<Vec3> corners;
    for (const Vertex& x : mesh->vertices())
        if (std::find(corners.begin(), corners.end(), x.position) == corners.end()) corners.push_back(x.position);
    Vec3 center(0);
    for (const Vec3& p : corners) center += p / float(corners.size());
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        // The stored normal is the face's winding normal (clockwise front faces).
        const Vec3 n = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
        EXPECT_GT(glm::dot(n, a.normal), 0.999f);
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, d.normal);
        // Outward: away from the middle of the shape (up for the plane).
        const Vec3 mid = (a.position + b.position + d.position) / 3.0f;
        const Vec3 out = c.type == PrimitiveType::Plane ? Vec3(0, 1, 0) : mid - center;
        EXPECT_GT(glm::dot(a.normal, out), 0.0f) << "triangle " << t / 3;
        EXPECT_EQ(a.color, o.color.toVec4());
    }
    const Vec3 expected = c.type == PrimitiveType::Plane ? Vec3(c.size.x, 0, c.size.z) : c.size;
    const Vec3 got = mesh->bounds().size();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], expected[i] * c.boundsTolerance + 1e-4f) << "axis " << i;
    EXPECT_NEAR(glm::length(mesh->bounds().center()), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{PrimitiveType::Box, {2, 1, 4}, 12, 0},
                      // sides 2 each, caps 1 each per segment
                      PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, 12 * 4, 0},
                      PrimitiveCase{PrimitiveType::Cone, {1, 1.5f, 1}, 12 * 2, 0},
                      // two pole rows of single triangles, six middle rows of quads
                      PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, 12 * 2 + 12 * 6 * 2, 0},
                      // a sphere's rows plus the band of quads between the halves
                      PrimitiveCase{PrimitiveType::Capsule, {1, 3, 1}, 12 * 2 + 12 * 6 * 2 + 12 * 2, 0},
                      PrimitiveCase{PrimitiveType::Wedge, {1, 1, 2}, 8, 0},
                      PrimitiveCase{PrimitiveType::Plane, {10, 1, 40}, 2, 0}),
    [](const auto& info) { return std::string(PrimitiveName(info.param.type)); });

TEST(PrimitiveNames, ParseAndDefaults) {
    EXPECT_EQ(ParsePrimitiveType("cube"), PrimitiveType::Box);
    EXPECT_EQ(ParsePrimitiveType("quad"), PrimitiveType::Plane);
    EXPECT_EQ(ParsePrimitiveType("teapot"), std::nullopt);
    EXPECT_EQ(DefaultPrimitiveSize(PrimitiveType::Capsule), Vec3(1, 2, 1));
}

TEST(MeshLibraryTest, EqualShapesShareOneMesh) {
    MeshPtr a = MeshLibrary::Find("box", {1, 2, 3});
    MeshPtr b = MeshLibrary::Find("cube", {1, 2, 3});
    MeshPtr c = MeshLibrary::Find("box", {1, 2, 4});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // No size means the default size.
    EXPECT_EQ(MeshLibrary::Find("sphere"), MeshLibrary::Find("sphere", {1, 1, 1}));
}

TEST(MeshTest, AppendCarriesTransformAndKeepsWindingWhenMirrored) {
    MeshPtr box = MakePrimitive(PrimitiveType::Box, Vec3(1));
    Mesh merged;
    merged.Append(*box, glm::translate(Mat4(1.0f), Vec3(10, 0, 0)));
    merged.Append(*box, glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
    ASSERT_EQ(merged.triangleCount(), 24u);
    EXPECT_NEAR(merged.bounds().max.x, 10.5f, 1e-5f);
    const auto& v = merged.vertices();
    const auto& idx = merged.indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 n = glm::cross(v[idx[t + 1]].position - v[idx[t]].position, v[idx[t + 2]].position - v[idx[t]].position);
        EXPECT_GT(glm::dot(glm::normalize(n), v[idx[t]].normal), 0.999f) << "triangle " << t / 3;
    }
}

TEST(MeshTest, BadIndicesFromDataAreDropped) {
    Mesh m;
    m.SetGeometry({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshRendererScaleTest, PrimitivesShareAUnitMeshStretchedBySize) {
    Engine::Init({});
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    a->meshName = "cylinder";
    a->size = {2, 4, 2};
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    b->meshName = "cylinder";
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->meshScale(), Vec3(2, 4, 2));
    EXPECT_EQ(b->meshScale(), Vec3(1));
    a->transform()->setPosition({10, 0, 0});
    const Bounds w = a->worldBounds();
    EXPECT_NEAR(w.min.x, 9.0f, 1e-4f);
    EXPECT_NEAR(w.max.y, 2.0f, 1e-4f);
    // A capsule's ends stay round: its mesh is built at its size instead.
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>();
    c->meshName = "capsule";
    c->size = {1, 3, 1};
    EXPECT_EQ(c->meshScale(), Vec3(1));
    EXPECT_NEAR(c->mesh()->bounds().size().y, 3.0f, 1e-4f);
    Engine::Shutdown();
}

}  // namespace
}  // namespace kr
