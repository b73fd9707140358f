#pragma once
// Translation of SDL events into raw input events. Input::HandleSdlEvent uses it on the
// game-wide state; tests call it on their own InputState with hand-made SDL_Events.
#include <SDL.h>

#include "engine/input/input_state.h"

namespace kr {

// KeyCode::None for keys the game does not use.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

void TranslateSdlEvent(const SDL_Event& e, InputState& state);

}  // namespace kr
