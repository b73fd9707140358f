#include "game/ui/tutorial_gate.h"

#include "engine/core/static_state.h"

namespace kr {
namespace {

TutorialGate::Hooks& Current() {
    static TutorialGate::Hooks hooks;
    return hooks;
}

// The hooks reach into whoever installed them, which does not outlive the engine.
const bool kResets = StaticState::ResetOnShutdown([] { Current() = {}; });

}  // namespace

// Replaces the whole set, so a hook left empty here does not keep its earlier function.
void TutorialGate::Install(Hooks hooks) { Current() = std::move(hooks); }
void TutorialGate::Uninstall() { Current() = {}; }

bool TutorialGate::HasTutorialForce() { return Current().hasTutorialForce && Current().hasTutorialForce(); }
bool TutorialGate::IsTeachNow() { return Current().isTeachNow && Current().isTeachNow(); }
void TutorialGate::CloseTutorialAuto(bool fromTouch) {
    if (Current().closeTutorialAuto) Current().closeTutorialAuto(fromTouch);
}

}  // namespace kr
