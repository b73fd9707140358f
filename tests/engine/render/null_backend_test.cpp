/*
 * Checks the renderer's bookkeeping where there is no GPU, so the results are counts, lists and
 * recorded calls instead of pictures. Most tests build a small scene from cameras and placed
 * meshes, render a frame and read the statistics it left. Others look at the list of enabled
 * renderers, at the view a camera builds, or at the stages a registered pass was called in.
 * Renderer, pass list and render settings are reached through static calls, so a test that
 * registers a pass or flips a switch undoes that itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"
#include "engine/render/render_pass.h"
#include "render_fixture.h"

namespace kr {
namespace {

using NullBackendTest = test::RenderTest;

// Returns the component so that a caller can still change its size, texture or enabled state
// before the frame is rendered.
MeshRenderer* Place(const char* mesh, Vec3 at, Color c) {
    auto* g = GameObject::Create(mesh);
    g->transform()->setPosition(at);
    auto* r = g->AddComponent<MeshRenderer>();
    r->meshName = mesh;
    r->color = c;
    return r;
}

TEST_F(NullBackendTest, IsTheDefaultAndHasNoGpu) {
    EXPECT_STREQ(Renderer::backend().name(), "null");
    EXPECT_FALSE(Renderer::gpu());
}

TEST_F(NullBackendTest, RepeatedMeshesDrawAsOneInstancedBatch) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    // x runs from -2 to 2 at z = 10, in front of a camera left at its default pose, so none of
    // these is culled.
    for (int i = 0; i < 5; ++i) Place("box", {float(i) - 2, 0, 10}, {1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) Place("cone", {float(i), 1, 12}, {0, 1, 0, 1});
    Place("box", {0, 2, 10}, {0, 0, 1, 1})->size = {3, 1, 1};  // other colour and size: same batch
    Place("box", {0, 3, 10}, {1, 1, 1, 1})->texture = "scenes/Demo/road.png";  // a texture needs its own draw
    Place("sphere", {0, -1, 8}, {1, 1, 1, 0.5f});         // transparent: drawn one by one
    Place("sphere", {0, -1, 9}, {1, 1, 1, 0.5f});
    Place("capsule", {2, 0, 10}, {1, 1, 1, 1})->size = {1, 3, 1};  // capsules keep their own mesh
    Place("capsule", {3, 0, 10}, {1, 1, 1, 1})->size = {1, 2, 1};
    Renderer::RenderFrame();
    const RenderStats& s = Renderer::lastFrameStats();
    EXPECT_EQ(s.views, 1);
    // 5 red boxes + 3 cones + 1 blue box + 1 textured box + 2 spheres + 2 capsules = 14. The first
    // draw call below covers six of them, the red boxes and the blue one.
    EXPECT_EQ(s.instances, 14);
    EXPECT_EQ(s.drawCalls, 1 + 1 + 1 + 2 + 2) << "boxes, cones, textured box, two spheres, two capsules";
    EXPECT_EQ(s.culled, 0);
}

TEST_F(NullBackendTest, InactiveAndDisabledRenderersAreSkipped) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    Place("box", {0, 0, 10}, {1, 1, 1, 1});
    // Two ways to be off: this one through the component, the next through its object.
    Place("box", {1, 0, 10}, {1, 1, 1, 1})->setEnabled(false);
    Place("box", {2, 0, 10}, {1, 1, 1, 1})->gameObject()->SetActive(false);
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::lastFrameStats().instances, 1);
}

TEST_F(NullBackendTest, EnabledRenderersStayInTheOrderTheyWereEnabledAcrossSwitches) {
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 6; ++i) r.push_back(Place("box", {float(i), 0, 10}, {1, 1, 1, 1}));
    r[1]->setEnabled(false);
    r[4]->gameObject()->SetActive(false);
    r[1]->setEnabled(true);   // back at the end
    r[2]->setEnabled(false);  // twice off, once on: listed once
    r[2]->setEnabled(false);
    r[2]->setEnabled(true);
    // The copy is enabled on creation, so it joins at the end, behind r[2].
    MeshRenderer* copy = Instantiate(r[0]->gameObject())->GetComponent<MeshRenderer>();
    Object::DestroyImmediate(r[3]->gameObject());
    // From 0 1 2 3 4 5: switching 1 and 4 off leaves 0 2 3 5, 1 returns at the end, 2 moves behind
    // it, the copy follows, and destroying 3 leaves 0 5 1 2 copy.
    EXPECT_EQ(MeshRenderer::enabledRenderers(), (std::vector<MeshRenderer*>{r[0], r[5], r[1], r[2], copy}));
    // Activating the object counts as enabling: r[4] goes to the end, not back to its old place
    // before r[5].
    r[4]->gameObject()->SetActive(true);
    EXPECT_EQ(MeshRenderer::enabledRenderers(), (std::vector<MeshRenderer*>{r[0], r[5], r[1], r[2], copy, r[4]}));
}

// Headless runs never draw, so nothing reads the list: switching and reloading must not
// grow it without bound all the same.
TEST_F(NullBackendTest, RendererListStaysBoundedWithoutAReader) {
    std::vector<MeshRenderer*> kept;
    for (int i = 0; i < 10; ++i) kept.push_back(Place("box", {float(i), 0, 10}, {1, 1, 1, 1}));
    MeshRenderer* blinking = Place("box", {0, 1, 10}, {1, 1, 1, 1});
    for (int i = 0; i < 5000; ++i) {
        blinking->setEnabled(false);
        blinking->setEnabled(true);
    }
    // Eleven renderers exist, so at most 23 slots are allowed after 5000 switches. A list that
    // added a slot per switch and reclaimed none would hold thousands.
    EXPECT_LE(MeshRenderer::rendererListSlots(), 2u * 11u + 1u);
    // A scene's worth of renderers made and destroyed, over and over.
    for (int round = 0; round < 100; ++round) {
        std::vector<GameObject*> scene;
        for (int i = 0; i < 50; ++i) scene.push_back(Place("box", {0, 0, float(i)}, {1, 1, 1, 1})->gameObject());
        for (GameObject* g : scene) Object::DestroyImmediate(g);
    }
    // At most 11 + 50 renderers are alive at once, which allows 123 slots although 5000 were made
    // and destroyed in all.
    EXPECT_LE(MeshRenderer::rendererListSlots(), 2u * (11u + 50u) + 1u);
    // Its last switch on came after the ten others were placed, so it belongs at the end.
    kept.push_back(blinking);
    // The list itself is read only now, after both bounds are checked, so that they hold for a run
    // without a reader.
    EXPECT_EQ(MeshRenderer::enabledRenderers(), kept);
}

TEST_F(NullBackendTest, EngineFrameDrawsAnySceneWithACamera) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    Place("box", {0, 0, 10}, {1, 1, 1, 1});
    // No direct call to RenderFrame here: the engine's own frame has to reach the renderer.
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Renderer::lastFrameStats().instances, 1);
}

TEST_F(NullBackendTest, RenderToTextureGivesTheCamerasBackground) {
    auto* cam = GameObject::Create("IconCam")->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 1, 0, 1);
    TexturePtr icon = Renderer::RenderToTexture(*cam, 64, 32, "icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->height(), 32);
    // Nothing is placed in the scene, so any pixel must show the green background.
    const uint8_t* px = icon->image().at(10, 10);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(cam->targetTexture, nullptr) << "the camera goes back to drawing the screen";
    auto sprite = Renderer::RenderToSprite(*cam, 40, 20, "bike_icon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "bike_icon");
    EXPECT_EQ(sprite->width(), 40.0f);
    EXPECT_EQ(sprite->texture()->height(), 20);
}

// Records the order of the stages a pass is called in.
struct StageRecorder : RenderPass {
    std::vector<std::string> calls;
    // Starts as true so that the check for false passes only if DrawOpaque really ran and copied
    // the view's value.
    bool sawGpu = true;
    void DrawOpaque(const RenderView& v) override { calls.push_back("opaque"); sawGpu = v.gpu; }
    void DrawTransparent(const RenderView&) override { calls.push_back("transparent"); }
    void DrawOverlay(int w, int h, bool) override { calls.push_back("overlay " + std::to_string(w) + "x" + std::to_string(h)); }
};

TEST_F(NullBackendTest, PassesRunPerCameraThenOverlayOnce) {
    StageRecorder rec;
    // The recorder is a local registered by address, so it must be removed before the test
    // returns. An ASSERT in between could leave early and keep a dangling pointer in the list.
    RenderPasses::Add(&rec);
    GameObject::Create("A")->AddComponent<Camera>()->depth = 0;
    GameObject::Create("B")->AddComponent<Camera>()->depth = 1;
    Renderer::RenderFrame();
    RenderPasses::Remove(&rec);
    // The entries don't say which camera they came from: this proves one opaque and transparent
    // pair per camera, not that A was drawn before B.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"opaque", "transparent", "opaque", "transparent", "overlay 1280x720"}));
    EXPECT_FALSE(rec.sawGpu);
}

TEST_F(NullBackendTest, HeadlessRunsCanSkipTheViewsButKeepTheOverlay) {
    StageRecorder rec;
    RenderPasses::Add(&rec);
    GameObject::Create("Cam")->AddComponent<Camera>();
    Place("box", {0, 0, 10}, {1, 1, 1, 1});
    Renderer::SetSkipViewsWithoutGpu(true);
    Renderer::RenderFrame();
    // Copied, so that the second frame can't change the numbers checked below.
    const RenderStats skipped = Renderer::lastFrameStats();
    // Switched back before the second frame, which also keeps the setting from reaching later
    // tests.
    Renderer::SetSkipViewsWithoutGpu(false);
    Renderer::RenderFrame();
    RenderPasses::Remove(&rec);
    EXPECT_EQ(skipped.views, 0);
    EXPECT_EQ(skipped.instances, 0);
    EXPECT_EQ(Renderer::lastFrameStats().instances, 1);
    // The first overlay is all that the skipped frame produced; the other three entries are the
    // full frame.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"overlay 1280x720", "opaque", "transparent", "overlay 1280x720"}));
}

TEST_F(NullBackendTest, ViewCarriesTheSunAndFog) {
    auto* sun = GameObject::Create("Sun");
    // A pitch of 90 degrees turns forward from +z to -y, the direction expected in the view.
    sun->transform()->setEulerAngles({90, 0, 0});  // pointing straight down
    sun->AddComponent<Light>()->intensity = 1.5f;
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    const RenderView v = cam->BuildView();
    EXPECT_NEAR(glm::distance(v.light.direction, Vec3(0, -1, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.light.intensity, 1.5f);
    EXPECT_EQ(v.width, 1280);
    EXPECT_EQ(v.height, 720);
}

TEST_F(NullBackendTest, RenderEnvironmentSetsFogAndAmbientForEveryView) {
    // The settings are shared, so values left by an earlier test are cleared first.
    RenderSettings::ResetToDefaults();
    auto* env = GameObject::Create("Env");
    auto* e = env->AddComponent<RenderEnvironment>();
    e->fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    e->fogStart = 10;
    e->fogEnd = 5;  // nonsense from data: the end is kept past the start
    e->ambient = Color(0.5f, 0.5f, 0.5f, 1);
    // Called by hand once the fields are set, because the view is built without running a frame.
    e->Apply();
    const RenderView v = GameObject::Create("Cam")->AddComponent<Camera>()->BuildView();
    EXPECT_EQ(v.fog.color, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(v.fog.start, 10);
    // Only the order is checked, not by how much the end is moved past 10.
    EXPECT_GT(v.fog.end, v.fog.start);
    EXPECT_EQ(v.light.ambient, Color(0.5f, 0.5f, 0.5f, 1));
    // The next scene starts from the defaults.
    SceneManager::RegisterScene("RenderTestEmpty", [](Scene&) {});
    SceneManager::LoadScene("RenderTestEmpty");
    // One frame runs before the check, so the test doesn't rely on the load taking effect at once.
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(RenderSettings::fog().color, FogParams{}.color);
}

}  // namespace
}  // namespace kr
