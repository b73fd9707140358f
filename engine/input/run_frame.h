#pragma once
// RunFrame: one whole frame of the game, as every loop steps it (the window and headless
// runs, the benchmarks, the tests):
//
//   Input::BeginFrame();   // this frame's touches and keys; a scripted input plays here
//   Engine::Frame(dt);     // the stages of docs/frame-order.md
//   Input::EndFrame();     // one-frame flags (key down/up, pointer down/up) clear
//
// The window loop hands SDL's events to Input::HandleSdlEvent before calling it.
namespace kr {

void RunFrame(float unscaledDeltaSeconds);

}  // namespace kr
