// One UI frame of a busy screen: layout of every canvas, a hit test at the pointer and the
// draw submission into the 2D pass (null backend, so only CPU work is measured).
#include <benchmark/benchmark.h>

#include <type_traits>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace kr::ui {
namespace {

GameObject* Widget(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

// widgets / 3 cards, each a button (image) with an icon (image) and a label (text).
void BuildScreen(int widgets) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    const int cards = widgets / 3;
    for (int i = 0; i < cards; ++i) {
        const Vec2 pos{-560.0f + (i % 10) * 120.0f, -300.0f + (i / 10) * 60.0f};
        GameObject* card = Widget("btnCard" + std::to_string(i), root->transform(), {0.5f, 0.5f}, pos, {110, 52});
        card->AddComponent<Image>()->type = ImageType::Sliced;
        card->AddComponent<Button>();
        Widget("imgIcon", card->transform(), {0, 0.5f}, {24, 0}, {40, 40})->AddComponent<Image>();
        GameObject* label = Widget("txtCount", card->transform(), {0.5f, 0.5f}, {20, 0}, {70, 40});
        auto* t = label->AddComponent<Text>();
        t->text = std::to_string(1000 + i);
        t->fontSize = 22;
        t->effect = TextEffect::Outline;
    }
}

// Counts frames without keeping a copy (what a GPU backend costs the CPU before GL calls).
class CountingBackend final : public ui2d::Backend {
public:
    void Render(const ui2d::Frame& frame) override { last = frame.records.size(); }
    size_t last = 0;
};

template <typename B>
size_t Draws(const B& b);
template <>
size_t Draws(const ui2d::NullBackend& b) { return b.last.records.size(); }
template <>
size_t Draws(const CountingBackend& b) { return b.last; }

template <typename B>
void BM_UiFrame(benchmark::State& state) {
    Engine::Init({});
    Screen::SetSize(2340, 1080);
    BuildScreen(static_cast<int>(state.range(0)));
    ui2d::Ui2D ui;
    B own;
    B* backendPtr = &own;
    if constexpr (std::is_same_v<B, ui2d::NullBackend>)
        backendPtr = &ui.nullBackend();  // the headless default path
    else
        ui.SetBackend(&own);
    B& backend = *backendPtr;
    UiSystem& system = UiSystem::Get();
    for (auto _ : state) {
        system.Layout();
        benchmark::DoNotOptimize(EventSystem::RaycastTop({1170, 540}));
        system.Draw(ui, 2340, 1080, false);  // lays out again, as the overlay pass does
        benchmark::DoNotOptimize(Draws(backend));
    }
    state.counters["draws"] = static_cast<double>(Draws(backend));
    Engine::Shutdown();
}
// The headless default: the null backend keeps the last frame for tests to inspect.
BENCHMARK_TEMPLATE(BM_UiFrame, ui2d::NullBackend)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UiFrame, CountingBackend)->Arg(300)->Unit(benchmark::kMicrosecond);

// The toolkit's own share: layout of every widget and a hit test, no drawing.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Engine::Init({});
    Screen::SetSize(2340, 1080);
    BuildScreen(static_cast<int>(state.range(0)));
    UiSystem& system = UiSystem::Get();
    for (auto _ : state) {
        system.Layout();
        benchmark::DoNotOptimize(EventSystem::RaycastTop({1170, 540}));
    }
    state.counters["nodes"] = static_cast<double>(system.layout().nodes().size());
    Engine::Shutdown();
}
BENCHMARK(BM_UiLayoutAndHitTest)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kr::ui
