#pragma once
// Input: the game's touches, keys and pointer, one consistent picture per frame.
//
// Calling order, once per frame, by the window loop (or the headless runner):
//
//   while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);   // queue what happened
//   Input::BeginFrame();     // resolve phases; a scripted input plays its frame here
//   ... every Update, LateUpdate, UI reads Input ...
//   Input::EndFrame();       // one-frame flags (key down/up, pointer down/up) clear
//
// Sources: the left mouse button is a finger (id kMouseFingerId): press = Began, move while
// held = Moved, held still = Stationary, release = Ended. SDL touch fingers come in too;
// mouse events SDL synthesises from touches are ignored so a finger is not seen twice.
// Losing window focus cancels every touch (Canceled) and releases every key.
// Esc and the Android back key are both KeyCode::Escape; backPressed() is its down frame.
//
// Positions are screen pixels with the origin at the bottom-left (see touch.h). The window
// loop must call SetScreenSize with the window's size (SDL_GetWindowSize, the size mouse
// coordinates are given in, not the drawable size of a high-DPI display) at start; size
// changes that arrive as SDL window events are picked up by HandleSdlEvent.
//
// Bots and special sources may queue raw events themselves on Input::state() (FingerDown,
// FingerMove, ...) before BeginFrame. A Touch reference from GetTouch is valid until the
// next BeginFrame.
#include <memory>

#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer.h"
#include "engine/input/touch.h"

union SDL_Event;

namespace kr {

class Input {
public:
    static void HandleSdlEvent(const SDL_Event& e);
    static void BeginFrame() { state().BeginFrame(); }
    static void EndFrame() { state().EndFrame(); }

    static int touchCount() { return state().touchCount(); }
    static const Touch& GetTouch(int index) { return state().GetTouch(index); }
    static bool GetKey(KeyCode key) { return state().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
    static bool backPressed() { return state().backPressed(); }
    static const PointerState& pointer() { return state().pointer(); }

    static void SetScreenSize(int width, int height) { state().SetScreenSize(width, height); }
    static Vec2i screenSize() { return state().screenSize(); }

    // Headless runs and tests play a script instead of (or as well as) SDL events.
    static void SetScript(std::shared_ptr<ScriptedInput> script) { state().SetScript(std::move(script)); }
    // Back to nothing pressed, no script (between tests, or on a scene restart).
    static void Reset() { state().Reset(); }

    static InputState& state();
};

}  // namespace kr
