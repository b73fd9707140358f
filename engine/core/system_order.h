#pragma once
// Where each engine system runs within a stage of the frame (EngineSystem::order, lower
// first), and each render pass within a drawing stage (RenderPass::order). The stages
// themselves are in docs/frame-order.md. Systems that share a stage have different numbers,
// so their order does not depend on which joined the engine first.
namespace kr {

namespace SystemOrder {
// OnFixedStep: the physics step and its trigger events.
inline constexpr int kPhysics = 0;
// OnAfterLateUpdate: the AI's debug lines are queued where the riders were moved to.
inline constexpr int kDebugLines = 0;
// OnFrameBegin: the UI's layout and event system; OnAfterUpdate: tweens; OnAfterLateUpdate:
// translucent panels capture the 3D view.
inline constexpr int kUi = 100;
// OnAfterUpdate, after the UI's tweens: clips, aim solvers, IK.
inline constexpr int kAnimation = 200;
// OnFrameEnd, after the frame's destroys and scene loads: sounds started or stopped this
// frame are mixed.
inline constexpr int kAudio = 900;
// OnRender: the renderer draws the frame.
inline constexpr int kRender = 1000;
}  // namespace SystemOrder

namespace PassOrder {
// Opaque stage, ahead of other passes, so their depth tests see the lines.
inline constexpr int kDebugLines = -100;
// Transparent stage: decals, trails, particles.
inline constexpr int kEffects = 100;
// Overlay stage: a scene's own overlay, then the UI over it.
inline constexpr int kSceneOverlay = 1000;
inline constexpr int kUi = 2000;
}  // namespace PassOrder

}  // namespace kr
