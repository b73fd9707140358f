// The engine's per-frame overhead: component passes and transform updates.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace kr {
namespace {

class Spinner : public Component {
    KR_COMPONENT(Spinner)
    float angle = 0;
    float lateSum = 0;
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { lateSum += angle; }
};

// One engine frame over 10,000 active components with Update and LateUpdate.
void BM_FrameWith10kComponents(benchmark::State& state) {
    Engine::Init({});
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("g");
        for (int k = 0; k < 10; ++k) g->AddComponent<Spinner>();
    }
    Engine::Frame(1.0f / 60.0f);  // Start everything
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Shutdown();
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMicrosecond);

// World matrices of a 1,000-node hierarchy after its root moves.
void BM_TransformHierarchy1000(benchmark::State& state) {
    Engine::Init({});
    std::vector<Transform*> nodes;
    GameObject* root = GameObject::Create("root");
    nodes.push_back(root->transform());
    // A bushy tree: each node gets up to 4 children, like racers with bones and props.
    for (int i = 1; i < 1000; ++i) {
        Transform* parent = nodes[static_cast<size_t>((i - 1) / 4)];
        GameObject* g = GameObject::Create("n", parent);
        g->transform()->setLocalPosition({0.1f, 0.2f, 0.3f});
        g->transform()->setLocalEulerAngles({1, 2, 3});
        nodes.push_back(g->transform());
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        root->transform()->setLocalPosition({x, 0, 0});
        Vec3 sum{0};
        for (Transform* t : nodes) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Shutdown();
}
BENCHMARK(BM_TransformHierarchy1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr
