/*
 * Feeds the debug segments of a race's AI riders to the renderer once per frame. Switching it on
 * stores the race and joins the engine's systems; the frame hook then hands the race's AI array to
 * QueueLines, which gathers the segments and submits them. One static system holds the flag, the
 * race and the line buffer for both the public calls and the hook.
 */
#include "game/ai/ai_debug_draw.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/system_order.h"
#include "engine/render/debug_lines.h"
#include "game/ai/ai_debug_lines.h"
#include "game/ai/ai_race.h"
#include "game/ai/runner_ai.h"

namespace kr {
namespace {

// After LateUpdate, so the lines start where the riders were moved to this frame.
class AIDebugDrawSystem final : public EngineSystem {
public:
    int order() const override { return SystemOrder::kDebugLines; }
    AIRace* race = nullptr;
    bool on = false;
    std::vector<AIDebugLine> scratch;

    void OnAfterLateUpdate() override {
        if (!on || !race) return;
        if (const auto* riders = race->AIPlayers()) AIDebugDraw::QueueLines(*riders);
    }
};

AIDebugDrawSystem& System() {
    static AIDebugDrawSystem system;
    return system;
}

// The engine forgets its systems on shutdown; the drawing is off until enabled again.
const bool kResets = StaticState::ResetOnShutdown([] {
    System().on = false;
    System().race = nullptr;
});

}  // namespace

void AIDebugDraw::SetEnabled(bool on) { SetEnabled(on, AIRace::Live()); }

void AIDebugDraw::SetEnabled(bool on, AIRace& race) {
    AIDebugDrawSystem& s = System();
    s.on = on;
    // Kept as a raw pointer: the race has to stay alive while the drawing is on.
    s.race = &race;
    if (on) Engine::AddSystem(&s);
    else Engine::RemoveSystem(&s);
}

bool AIDebugDraw::enabled() { return System().on; }

int AIDebugDraw::QueueLines(const std::vector<Handle<Runner_Player>>& riders) {
    // Reused between calls: clear() drops the old lines but keeps the capacity.
    std::vector<AIDebugLine>& lines = System().scratch;
    lines.clear();
    for (const Handle<Runner_Player>& h : riders) {
        const Runner_AI* ai = Runner_AI::Of(h.get());
        if (!ai || ai->state == Runner_Player::RunnerState::DEAD || !ai->gameObject()->activeInHierarchy()) continue;
        AIDebugLines(*ai, lines);
    }
    for (const AIDebugLine& l : lines) DebugLines::Line(l.from, l.to, l.color);
    return static_cast<int>(lines.size());
}

}  // namespace kr
