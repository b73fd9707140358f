/*
 * Steps the engine once between resolving queued input and clearing its one-frame flags.
 */
#include "engine/input/run_frame.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace kr {

void RunFrame(float unscaledDeltaSeconds) {
    Input::BeginFrame();
    Engine::Frame(unscaledDeltaSeconds);
    Input::EndFrame();
}

}  // namespace kr
