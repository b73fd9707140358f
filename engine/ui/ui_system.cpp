/*
 * Hooks the UI into the frame loop around one shared UiLayout. The tree is laid out before the
 * pointer events, so input meets current rects, and again right before drawing, so what the
 * updates and tweens changed shows in the same frame. The overlay pass reaches that drawing
 * through the singleton.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/system_order.h"
#include "engine/core/time.h"
#include "engine/render/render_pass.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/translucent_image.h"
#include "engine/ui/tween.h"

namespace kr::ui {
namespace {

// The renderer's overlay stage draws the UI over the finished 3D frame.
class UiOverlayPass final : public RenderPass {
public:
    void DrawOverlay(int w, int h, bool gpu) override { UiSystem::Get().Draw(ui2d::Ui2D::Main(), w, h, gpu); }
    int order() const override { return PassOrder::kUi; }
};

}  // namespace

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

void UiSystem::AttachToEngine() {
    static UiOverlayPass pass;
    UiSystem& s = Get();
    // Removing first keeps a repeated call from registering the system or the pass twice.
    Engine::RemoveSystem(&s);
    Engine::AddSystem(&s);
    RenderPasses::Remove(&pass);
    RenderPasses::Add(&pass);
}

void UiSystem::Layout() { mLayout.Build(); }

void UiSystem::Draw(ui2d::Ui2D& ui, int width, int height, bool gpu) {
    mLayout.Build();
    ui.Begin(width, height, gpu);
    mLayout.Draw(ui, height);
    ui.End();
}

void UiSystem::OnFrameBegin() {
    mLayout.Build();
    EventSystem::Process();
}

void UiSystem::OnAfterUpdate() { Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); }

void UiSystem::OnAfterLateUpdate() {
    TranslucentImage::CapturePending();
}

void UiSystem::OnSceneUnloading(Scene&) {
    // The nodes hold raw pointers to the scene's components, so they are dropped before the scene
    // goes.
    mLayout.Clear();
    EventSystem::Reset();
}

}  // namespace kr::ui
