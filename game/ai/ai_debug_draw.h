#pragma once
// AIDebugDraw: window mode's --debug-ai. While it is on, every frame after the late updates
// each live AI rider of the race hands its debug segments (its pending target and its
// barrier look-ahead box, see ai_debug_lines.h) to the renderer's debug lines.
//   AIDebugDraw::SetEnabled(true);   // after Engine::Init: the hook joins the frame loop
#include <vector>

#include "engine/core/handle.h"

namespace kr {

class AIRace;
class Runner_Player;

class AIDebugDraw {
public:
    // The race whose AI array is walked; the running scene's unless a test hands in its own.
    static void SetEnabled(bool on);
    static void SetEnabled(bool on, AIRace& race);
    static bool enabled();

    // Queues the lines of every AI rider in the array that is there, active and not dead;
    // returns how many lines were queued.
    static int QueueLines(const std::vector<Handle<Runner_Player>>& riders);
};

}  // namespace kr
