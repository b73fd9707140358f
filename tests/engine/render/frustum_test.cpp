/*
 * Checks which boxes a camera sees, first with the frustum maths alone and then through a whole
 * rendered frame. The table-driven test builds a frustum from a projection and a view matrix and
 * asks it about one box at a time. The frame tests place meshes in front of a camera, render once
 * and read the counts from the renderer's last frame statistics.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera_math.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace kr {
namespace {

struct BoxCase {
    const char* name;
    Vec3 center;
    Vec3 size;
    bool visible;
};

class FrustumTest : public ::testing::TestWithParam<BoxCase> {};

// Camera at the origin looking along +z, 60 degrees tall, 16:9, near 0.3, far 100.
TEST_P(FrustumTest, BoxInOrOut) {
    const BoxCase& c = GetParam();
    const Frustum f(PerspectiveMatrix(60, 16.0f / 9.0f, 0.3f, 100) * ViewMatrix({0, 0, 0}, kQuatIdentity));
    EXPECT_EQ(f.Intersects(Bounds::FromCenterSize(c.center, c.size)), c.visible);
}

// At z = 10 the view reaches 10 * tan(30) = 5.77 up and 5.77 * 16 / 9 = 10.26 sideways, so
// CutByRightEdge, spanning x 8 to 12, is partly inside. The lambda names the cases; names must be
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(BoxCase{"Ahead", {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"Behind", {0, 0, -10}, {1, 1, 1}, false},
                      BoxCase{"BeyondFar", {0, 0, 150}, {1, 1, 1}, false},
                      BoxCase{"StraddlesFar", {0, 0, 100}, {1, 1, 4}, true},
                      BoxCase{"FarRight", {100, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"FarLeft", {-100, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"Overhead", {0, 50, 10}, {1, 1, 1}, false},
                      BoxCase{"CutByRightEdge", {10, 0, 10}, {4, 1, 1}, true},
                      BoxCase{"AroundTheCamera", {0, 0, 0}, {5, 5, 5}, true},
                      BoxCase{"BetweenCameraAndNear", {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

using CullingTest = test::RenderTest;

TEST_F(CullingTest, RendererSkipsMeshesOutsideTheView) {
    GameObject::Create("Cam")->AddComponent<Camera>()->farClipPlane = 100;
    // The boxes at z = 10 and 20 are drawn; the one behind the camera and the one at 500, past the
    // far plane, are culled.
    const Vec3 places[] = {{0, 0, 10}, {0, 0, -10}, {0, 0, 500}, {1, 0, 20}};
    for (const Vec3& p : places) {
        auto* g = GameObject::Create("Box");
        g->transform()->setPosition(p);
        g->AddComponent<MeshRenderer>();
    }
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::lastFrameStats().instances, 2);
    EXPECT_EQ(Renderer::lastFrameStats().culled, 2);
}

TEST_F(CullingTest, CullingMaskSkipsLayers) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    // Clears bit 5 only. Both boxes stand at the same place, so nothing but the layer can tell
    // them apart.
    cam->cullingMask = ~(1 << 5);
    auto* a = GameObject::Create("Seen");
    a->transform()->setPosition({0, 0, 10});
    a->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("Hidden");
    b->transform()->setPosition({0, 0, 10});
    b->setLayer(5);
    b->AddComponent<MeshRenderer>();
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::lastFrameStats().instances, 1);
}

}  // namespace
}  // namespace kr
