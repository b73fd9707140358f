// What the renderer hands the backend: every visible copy exactly once, copies of one batch
// sharing mesh and material state, batches and the copies inside them near to far.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace kr {
namespace {

struct RecordedDraw {
    const Mesh* mesh;
    bool textured;
    std::vector<MeshInstance> instances;
};

class RecordingBackend final : public RenderBackend {
public:
    explicit RecordingBackend(std::vector<RecordedDraw>& out) : mOut(out) {}
    const char* name() const override { return "recording"; }
    bool gpu() const override { return false; }
    void BeginFrame(int, int) override {}
    void BeginView(const RenderView&, RenderTexture*, const Vec4&, const ClearParams&) override {}
    void DrawSky(const RenderView&, const SkyParams&) override {}
    void DrawMeshes(const RenderView&, Mesh& mesh, const Material& material, const MeshInstance* instances,
                    int count) override {
        mOut.push_back({&mesh, material.mainTexture != nullptr, {instances, instances + count}});
    }
    void RestoreState() override {}
    void EndFrame() override {}
    bool ReadPixels(RenderTexture*, Image&) override { return false; }

private:
    std::vector<RecordedDraw>& mOut;
};

class BatchOrderTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Renderer::SetBackend(std::make_unique<RecordingBackend>(draws));
        // At the origin looking along +z: a copy's distance is its z.
        GameObject::Create("Cam")->AddComponent<Camera>();
    }
    std::vector<RecordedDraw> draws;
};

float Depth(const MeshInstance& i) { return i.model[3].z; }

TEST_F(BatchOrderTest, EveryCopyOnceAndNearToFarInsideEachBatch) {
    // Shuffled places for boxes of two colours (one batch), textured boxes (another) and
    // cones, plus boxes behind the camera that must not be drawn.
    std::vector<float> depths;
    for (int i = 0; i < 40; ++i) depths.push_back(5.0f + 2.0f * i);
    std::mt19937 rng(7);
    std::shuffle(depths.begin(), depths.end(), rng);
    std::map<std::string, int> placed;
    for (size_t i = 0; i < depths.size(); ++i) {
        auto* g = GameObject::Create("copy");
        g->transform()->setPosition({float(i % 5) - 2, 0, depths[i]});
        auto* r = g->AddComponent<MeshRenderer>();
        const int kind = static_cast<int>(i % 4);
        r->meshName = kind == 3 ? "cone" : "box";
        r->color = kind == 1 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
        if (kind == 2) r->texture = "scenes/Demo/road.png";
        placed[r->meshName + (kind == 2 ? " textured" : "")]++;
    }
    for (int i = 0; i < 3; ++i) {
        auto* g = GameObject::Create("behind");
        g->transform()->setPosition({0, 0, -10.0f - i});
        g->AddComponent<MeshRenderer>()->meshName = "box";
    }
    Renderer::RenderFrame();

    std::map<std::string, int> drawn;
    std::vector<float> batchNearest;
    for (const RecordedDraw& d : draws) {
        ASSERT_FALSE(d.instances.empty());
        drawn[d.mesh->name() + (d.textured ? " textured" : "")] += static_cast<int>(d.instances.size());
        for (size_t k = 1; k < d.instances.size(); ++k)
            EXPECT_LE(Depth(d.instances[k - 1]), Depth(d.instances[k])) << d.mesh->name() << " copy " << k;
        batchNearest.push_back(Depth(d.instances.front()));
    }
    EXPECT_EQ(drawn, placed);
    EXPECT_EQ(draws.size(), 3u) << "plain boxes of both colours, textured boxes, cones";
    EXPECT_TRUE(std::is_sorted(batchNearest.begin(), batchNearest.end())) << "batches by their nearest copy";
    EXPECT_EQ(Renderer::lastFrameStats().culled, 3);
}

}  // namespace
}  // namespace kr
