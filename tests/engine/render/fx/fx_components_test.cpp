/*
 * Runs the effect components inside a live engine: objects are created, settings changed in code
 * or read from JSON, whole frames stepped, and then the particles, ribbons or quads are counted.
 * Each test runs between its own engine start and shutdown. Some tests skip the frame loop and
 * build a mesh directly, or let the effect pass gather the scene into one frame of batches. The
 * last group plays a parent and child system together and follows play, stop, clear and the final
 * destruction through the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_field_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/fx/blob_shadow.h"
#include "engine/render/fx/fx_pass.h"
#include "engine/render/fx/fx_textures.h"
#include "engine/render/fx/particle_system.h"
#include "engine/render/fx/skid_marks.h"
#include "engine/render/fx/trail_renderer.h"

namespace kr {
namespace {

class FxComponents : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
    // The default frame of 1/64 s is exact in binary, so 64 frames add up to exactly one second
    // and particle counts can be compared for equality.
    static void Step(int frames, float dt = 1.0f / 64) {
        for (int i = 0; i < frames; ++i) Engine::Frame(dt);
    }
};

TEST_F(FxComponents, AllAreRegisteredByName) {
    for (const char* name : {"ParticleSystem", "TrailRenderer", "SkidMarks", "BlobShadow"}) {
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
    }
}

// 64 frames make 1 s, which at 32 per second gives 32 particles. The 100 s lifetime keeps them all
// alive, so the live count is also the number emitted.
TEST_F(FxComponents, ParticleSystemSimulatesOnGameTime) {
    GameObject* go = GameObject::Create("Exhaust");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->settings().rateOverTime = 32.0f;
    ps->settings().lifetimeMin = ps->settings().lifetimeMax = 100.0f;
    Step(64);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 32);

    // Stopping ends emission but leaves live particles alone; had it gone on, the second batch of
    // frames would bring the count to 64. Emit still adds particles to a system that is stopped
    // and cleared.
    ps->Stop();
    Step(64);
    EXPECT_EQ(ps->particleCount(), 32);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
}

// With the time scale at 0, 32 frames still pass 0.5 s of unscaled time, so the second system
// emits 0.5 * 32 = 16 particles and the first none.
TEST_F(FxComponents, PausedGameFreezesSystemsUnlessTheyUseUnscaledTime) {
    ParticleSystem* systems[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create(i ? "MenuConfetti" : "Exhaust");
        systems[i] = go->AddComponent<ParticleSystem>();
        systems[i]->settings().rateOverTime = 32.0f;
        systems[i]->settings().lifetimeMin = systems[i]->settings().lifetimeMax = 100.0f;
        systems[i]->useUnscaledTime = i == 1;
    }
    Time::setTimeScale(0.0f);
    Step(32);
    Time::setTimeScale(1.0f);
    EXPECT_EQ(systems[0]->particleCount(), 0);
    EXPECT_EQ(systems[1]->particleCount(), 16);
}

// Takes its cases from the assets folder, so a new preset file is covered without a change here.
// The ASSERT ends the whole test at the first preset that fails to load, while the EXPECT checks
// go on to the next one.
TEST_F(FxComponents, EveryPresetLoadsCleanlyAndEmits) {
    const std::filesystem::path dir = std::filesystem::path(KR_ASSETS_DIR) / "fx";
    int presets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // The stem is the preset's name as ApplyPreset takes it: smoke.json gives "smoke".
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++presets;
        // Created anew for each preset, so the error count starts over with it.
        LogCapture log;
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ASSERT_TRUE(ps->ApplyPreset(name));
        ps->Play();
        // 16 frames are 0.25 s. A preset must have emitted by then and still have something alive,
        // so one with a longer silent start would fail the count below.
        Step(16);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_LE(ps->particleCount(), ps->settings().maxParticles);
        EXPECT_TRUE(FxTextures::Has(ps->settings().texture));
    }
    EXPECT_GE(presets, 6);
}

// Fields given next to a preset win over it, whatever they leave out keeps the preset's value. The
// expected texture and lifetime come from the smoke asset, so changing those in the asset means
// changing them here.
TEST_F(FxComponents, PrefabFieldsOverrideTheirPreset) {
    // The colour list is flat, five numbers to a key: time 0, then red, green, blue and alpha 1,
    // 0, 0, 1.
    const nlohmann::json j = {{"preset", "smoke"}, {"rateOverTime", 5}, {"colorOverLife", {0, 1, 0, 0, 1}}};
    GameObject* go = GameObject::Create("Smoke");
    auto* ps = go->AddComponent<ParticleSystem>();
    LogCapture log;
    JsonFieldReader reader(j, "test.json", "components[0]", JsonFieldReader::Mode::Values);
    ps->VisitFields(reader);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(ps->preset(), "smoke");
    EXPECT_FLOAT_EQ(ps->settings().rateOverTime, 5.0f);
    EXPECT_EQ(ps->settings().texture, "smoke");            // from the preset
    EXPECT_FLOAT_EQ(ps->settings().lifetimeMax, 2.0f);     // from the preset
    // One key means the list replaced the preset's gradient instead of adding to it. A single key
    // gives the same colour at any time, so 0.5 is still plain red.
    ASSERT_EQ(ps->settings().colorOverLife.keys().size(), 1u);
    EXPECT_EQ(ps->settings().colorOverLife.Evaluate(0.5f), Color(1, 0, 0, 1));
}

TEST_F(FxComponents, MissingPresetAndBadListsAreNamedInErrors) {
    GameObject* go = GameObject::Create("Bad");
    auto* ps = go->AddComponent<ParticleSystem>();
    LogCapture log;
    EXPECT_FALSE(ps->ApplyPreset("no_such_effect"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_effect"));
    // Three numbers do not divide into pairs of time and value, so both lists are malformed. The
    // errors must name the field and also the game object, so that the faulty prefab can be found
    // from the log.
    const nlohmann::json j = {{"bursts", {0, 10, 1}}, {"sizeOverLife", {0, 1, 1}}};
    JsonFieldReader reader(j, "bad.json", "components[0]", JsonFieldReader::Mode::Values);
    ps->VisitFields(reader);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bursts"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sizeOverLife"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad"));
}

TEST_F(FxComponents, ClonedSystemKeepsSettingsNotParticles) {
    GameObject* go = GameObject::Create("Src");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->settings().rateOverTime = 64.0f;
    ps->settings().lifetimeMin = ps->settings().lifetimeMax = 10.0f;
    Step(8);
    ASSERT_GT(ps->particleCount(), 0);
    // The source has emitted for 8 frames by now. No frame runs between cloning and counting, so a
    // particle found in the copy could only have been copied.
    GameObject* copy = Instantiate(go);
    auto* cps = copy->GetComponent<ParticleSystem>();
    ASSERT_TRUE(cps);
    EXPECT_FLOAT_EQ(cps->settings().rateOverTime, 64.0f);
    EXPECT_EQ(cps->particleCount(), 0);
}

TEST_F(FxComponents, TrailFollowsItsTransformOnGameTime) {
    GameObject* go = GameObject::Create("Blade");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->settings().time = 0.25f;
    trail->settings().minVertexDistance = 0.01f;
    for (int i = 0; i < 8; ++i) {
        // The object moves before the frame runs, so the newest point is at the last position set:
        // 7 * 0.5 = 3.5.
        go->transform()->setPosition({i * 0.5f, 1, 0});
        Step(1);
    }
    const auto& pts = trail->ribbon().points();
    ASSERT_FALSE(pts.empty());
    EXPECT_FLOAT_EQ(pts.back().position.x, 3.5f);
    EXPECT_LE(pts.size(), 17u);  // 0.25 s at 64 frames per second at most
    trail->emitting = false;
    // 32 frames are 0.5 s, twice the time a point lives, so the ribbon has aged away completely
    // once nothing new is added.
    Step(32);
    EXPECT_TRUE(trail->ribbon().points().empty());
}

TEST_F(FxComponents, TrailWithAReferenceRidesAlongWithIt) {
    // A rider at 30 u/s holds the blade still in its hand: with the rider as reference the
    // ribbon stays at the hand; in world space it would stream out behind.
    GameObject* rider = GameObject::Create("Rider");
    GameObject* blade = GameObject::Create("Blade", rider->transform());
    blade->transform()->setLocalPosition({0.5f, 1, 0});
    auto* trail = blade->AddComponent<TrailRenderer>();
    trail->settings().time = 1.0f;
    trail->settings().minVertexDistance = 0.01f;
    trail->reference = rider->transform();
    for (int i = 0; i < 16; ++i) {
        // The last pass leaves the rider at z = 15 * 0.5 = 7.5, the place the swing is checked
        // against further down.
        rider->transform()->setPosition({0, 0, i * 0.5f});
        Step(1);
    }
    FxMesh mesh;
    trail->ribbon().Build(BillboardCamera{}, mesh);
    EXPECT_EQ(mesh.quadCount(), 0u) << "a hand held still leaves no ribbon";
    // Swinging the blade across leaves a ribbon at the rider's current place.
    for (int i = 0; i < 4; ++i) {
        // The hand goes through x = 0.5, 0.1, -0.3 and -0.7. Only 20 frames have passed in all,
        // well within the 1 s a point lives, so in world space the ribbon would still reach back
        // towards z = 0 and miss the 7.5 checked below.
        blade->transform()->setLocalPosition({0.5f - 0.4f * float(i), 1, 0});
        Step(1);
    }
    FxMesh swing;
    trail->ribbon().Build(BillboardCamera{}, swing);
    ASSERT_GT(swing.quadCount(), 0u);
    for (const FxVertex& v : swing.vertices) EXPECT_NEAR(v.position.z, 7.5f, 0.5f);
}

TEST_F(FxComponents, PassGathersEnabledVisibleEffectsOnly) {
    GameObject* racer = GameObject::Create("Racer");
    racer->AddComponent<BlobShadow>();
    auto* ps = racer->AddComponent<ParticleSystem>();
    ps->settings().rateOverTime = 0.0f;
    ps->Emit(3);
    GameObject* road = GameObject::Create("Road");
    auto* skids = road->AddComponent<SkidMarks>();
    // Passing -1 starts a strip, and handing the returned index to the next call joins the two
    // sections into one quad.
    int last = skids->AddSkidMark({0, 0, 0}, kVec3Up, 1, -1);
    skids->AddSkidMark({0, 0, 1}, kVec3Up, 1, last);
    Step(1);

    RenderView view;
    view.cameraPos = {0, 3, -8};
    FxFrame frame;
    FxPass::BuildFrame(view, frame);
    // Shadow quad, skid quad, three particles.
    EXPECT_EQ(frame.mesh.quadCount(), 5u);
    ASSERT_EQ(frame.batches.size(), 3u);
    // Decals come before the particles in the batch list.
    EXPECT_TRUE(frame.batches[0].decal);
    EXPECT_TRUE(frame.batches[1].decal);
    EXPECT_FALSE(frame.batches[2].decal);

    // A camera that does not draw the racer's layer skips its effects.
    racer->setLayer(5);
    view.cullingMask = ~(1 << 5);
    // The same frame object is filled again, so the counts hold only if BuildFrame drops what the
    // previous call gathered. With the racer masked out, just the skid quad is left.
    FxPass::BuildFrame(view, frame);
    EXPECT_EQ(frame.mesh.quadCount(), 1u);

    view.cullingMask = ~0;
    // An inactive object takes its effect out of the pass: the shadow and three particles remain,
    // 1 + 3 = 4.
    road->SetActive(false);
    FxPass::BuildFrame(view, frame);
    EXPECT_EQ(frame.mesh.quadCount(), 4u);
}

// Without probing, the shadow lies at height 0 plus its lift, though the object is at y = 4 and a
// probe is set. With probing it lies on the height the probe writes, and where the probe returns
// false no quad is built.
TEST_F(FxComponents, BlobShadowAsksTheGroundProbeWhenTold) {
    GameObject* racer = GameObject::Create("Racer");
    racer->transform()->setPosition({1, 4, 2});
    auto* shadow = racer->AddComponent<BlobShadow>();
    shadow->fadeHeight = 10.0f;
    int asked = 0;
    BlobShadow::SetGroundProbe([&asked](const Vec3& from, float& y) {
        ++asked;
        if (from.x > 5.0f) return false;  // off the edge of the world
        y = 1.5f;
        return true;
    });
    FxMesh mesh;
    shadow->Build(mesh);
    EXPECT_EQ(asked, 0);
    EXPECT_NEAR(mesh.vertices[0].position.y, shadow->lift, 1e-5f);

    shadow->probeGround = true;
    // Emptied before each build so that vertex 0 and the quad count belong to that build alone.
    mesh.clear();
    shadow->Build(mesh);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(mesh.quadCount(), 1u);
    EXPECT_NEAR(mesh.vertices[0].position.y, 1.5f + shadow->lift, 1e-5f);

    racer->transform()->setPosition({9, 4, 2});
    mesh.clear();
    shadow->Build(mesh);
    EXPECT_EQ(mesh.quadCount(), 0u);
    // The probe is static and its lambda refers to the local counter, so it has to be replaced
    // before that counter goes out of scope.
    BlobShadow::SetGroundProbe({});
}

// The near system is created first, so drawing in creation order would put red first and fail.
// With four vertices to a quad, vertex 0 belongs to the first quad drawn and vertex 4 to the
// second.
TEST_F(FxComponents, PassDrawsSystemsFarToNear) {
    GameObject* near = GameObject::Create("Near");
    GameObject* far = GameObject::Create("Far");
    near->transform()->setPosition({0, 0, 2});
    far->transform()->setPosition({0, 0, 30});
    for (GameObject* g : {near, far}) {
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->settings().rateOverTime = 0.0f;
        ps->settings().speedMin = ps->settings().speedMax = 0.0f;
        ps->settings().startColorA = ps->settings().startColorB = g == near ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
        ps->Emit(1);
    }
    RenderView view;
    view.cameraPos = {0, 0, -5};
    view.cameraForward = {0, 0, 1};
    FxFrame frame;
    FxPass::BuildFrame(view, frame);
    ASSERT_EQ(frame.mesh.quadCount(), 2u);
    EXPECT_EQ(frame.mesh.vertices[0].b, 255);  // the far, blue one first
    EXPECT_EQ(frame.mesh.vertices[4].r, 255);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// Fixture for a parent system with a child system below it. MakeHit hands both objects back
// through its reference parameters and returns the parent's system.
class FxEffectTree : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 64);
    }
    // A hit effect: a one-shot parent with a one-shot child, neither playing on its own.
    static ParticleSystem* MakeHit(GameObject*& root, GameObject*& child) {
        root = GameObject::Create("Hit");
        child = GameObject::Create("Sparks", root->transform());
        for (GameObject* g : {root, child}) {
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->settings().playOnAwake = false;
            ps->settings().looping = false;
            ps->settings().duration = 0.25f;
            ps->settings().rateOverTime = 0.0f;
            ps->settings().bursts = {{0.0f, 4}};
            // The child's particles outlive the parent's by 0.25 s, which gives the tests a
            // stretch where only the child is alive.
            ps->settings().lifetimeMin = ps->settings().lifetimeMax = g == root ? 0.25f : 0.5f;
            ps->Stop(true, false);  // made in code, so Awake already ran with playOnAwake on
        }
        return root->GetComponent<ParticleSystem>();
    }
};

TEST_F(FxEffectTree, PlayStopAndClearReachChildSystems) {
    GameObject *root, *child;
    ParticleSystem* ps = MakeHit(root, child);
    auto* sub = child->GetComponent<ParticleSystem>();
    Step(1);
    EXPECT_FALSE(ps->IsAlive());
    // Play reaches the child as well, and the burst at time 0 goes off in the first frame: 4
    // particles in each system.
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(sub->particleCount(), 4);
    ps->Clear();
    EXPECT_EQ(sub->particleCount(), 0);
    EXPECT_TRUE(sub->isPlaying());  // clearing keeps playing
    ps->Stop();
    EXPECT_FALSE(sub->isPlaying());
    // With false only the parent plays. Its cycle starts over, so the burst at time 0 fires again,
    // while the child stays stopped and empty.
    ps->Play(false);
    Step(1);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(sub->particleCount(), 0);
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(FxEffectTree, StopActionDestroysTheObjectWhenEveryPartHasFinished) {
    GameObject *root, *child;
    ParticleSystem* ps = MakeHit(root, child);
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // The handle turns false once the object is destroyed. After that the plain pointers are no
    // longer valid, so the final check reads the handle alone.
    Handle<GameObject> handle(root);
    Step(8);
    EXPECT_TRUE(handle);  // never played: never finishes
    ps->Play();
    // 24 frames are 0.375 s, after the parent's particles end and before the child's do. The next
    // 24 bring the total to 0.75 s, past both.
    Step(24);             // the parent's own particles are gone at 0.25 s ...
    EXPECT_TRUE(handle);
    EXPECT_TRUE(ps->IsAlive());
    Step(24);             // ... the child's at 0.5 s
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace kr
