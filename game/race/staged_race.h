#pragma once
// Race moments staged for looking at: a named scene that begins a race and, once the race
// scene has loaded, adds a stage component that arranges the moment and freezes it, so a
// screenshot does not depend on the frame rate.
//   xvfb-run -a kickrider --scene BossBurst --screenshot /tmp/burst.png --frames 400
//
// One moment is pending at a time: loading a staged scene replaces whatever was staged
// before, and every later load of a race scene (a reload included) gets the stage again.
// The pending stage goes with the engine; the scene-loaded listener stays with the scene
// manager and is added once.
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace kr {

namespace StagedRace {

// Registers `scene`: loading it stages `addStage` and calls `beginRace`, which loads the
// race scene (QuickRace::Begin).
void Register(const std::string& scene, std::function<void()> beginRace, std::function<void()> addStage);

// The usual stage: a component with a `moment` member, on an object named after its type.
template <class Stage, class Moment>
void Register(const std::string& scene, Moment moment, std::function<void()> beginRace) {
    Register(scene, std::move(beginRace), [moment] {
        GameObject::Create(Stage::kTypeName)->template AddComponent<Stage>()->moment = moment;
    });
}

}  // namespace StagedRace

}  // namespace kr
