#pragma once
// UiSystem: the toolkit's place in the frame loop. Attached to the engine when the first
// Canvas wakes (or by AttachToEngine), it
//   at frame begin      lays out every canvas and runs the EventSystem on this frame's input
//   after the Updates   advances tweens (game and unscaled time)
//   after LateUpdate    refreshes translucent backgrounds that need a new capture
//   in the overlay pass lays out again and draws every canvas through the 2D pass
//                       (engine/render/ui2d), after the 3D frame, in canvas sortOrder
// Headless tests and benchmarks call Layout / Draw themselves.
#include "engine/core/engine_system.h"
#include "engine/core/system_order.h"
#include "engine/ui/ui_layout.h"

namespace kr::ui {

class UiSystem final : public EngineSystem {
public:
    static UiSystem& Get();
    // Registers with the engine and the renderer's overlay passes (idempotent).
    static void AttachToEngine();

    // Lays out every canvas now (code that needs rects before the next frame).
    void Layout();
    const UiLayout& layout() const { return mLayout; }
    // Lays out and draws every canvas into ui: Begin(width, height, gpu) ... End().
    void Draw(ui2d::Ui2D& ui, int width, int height, bool gpu);

    int order() const override { return SystemOrder::kUi; }
    void OnFrameBegin() override;
    void OnAfterUpdate() override;
    void OnAfterLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    UiSystem() = default;
    UiLayout mLayout;
};

}  // namespace kr::ui
