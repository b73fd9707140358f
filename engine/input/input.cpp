/*
 * Routes SDL events into one shared InputState, built on first use.
 */
#include "engine/input/input.h"

#include "engine/input/sdl_input.h"

namespace kr {

void Input::HandleSdlEvent(const SDL_Event& e) { TranslateSdlEvent(e, state()); }

InputState& Input::state() {
    static InputState instance;
    return instance;
}

}  // namespace kr
