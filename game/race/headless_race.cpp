/*
 * Sets up a race and steps it by fixed frames. Load must succeed first; the caller then steps with
 * Frame until Ended.
 */
#include "game/race/headless_race.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/run_frame.h"
#include "game/core/runner_const.h"
#include "game/race/quick_race.h"
#include "game/race/race_autopilot.h"
#include "game/race/run_manager.h"

namespace kr {

// Drops the scoped source before the draws it refers to, whatever the member order.
HeadlessRace::~HeadlessRace() { useDraws_.reset(); }

void HeadlessRace::Frame() { RunFrame(kFrame); }

void HeadlessRace::LoadScene() {
    RunManager::level = &RunManager::ProgressionLevel(level_);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
    Frame();  // the load happens at the end of this frame
}

bool HeadlessRace::Load(uint32_t seed) {
    Random::InitState(seed);
    // On a repeated Load the old scope must end before emplace destroys the source it refers to.
    useDraws_.reset();
    draws_.emplace(seed);
    useDraws_.emplace(*draws_);
    LoadScene();
    GameObject* g = GameObject::Create("QuickRace");
    g->AddComponent<QuickRace>();
    g->AddComponent<RaceAutopilot>();
    // The autopilot taps the start within a few frames.
    for (int i = 0; i < 30; ++i) {
        Frame();
        const RunManager* rm = RunManager::get();
        if (rm && rm->UserPlayer && rm->UserPlayer->state == Runner_Player::RunnerState::RACING) return true;
    }
    // The user was not racing within 30 frames; the scene and its objects stay loaded.
    return false;
}

// A missing race controller counts as ended, so a loop waiting on this cannot run forever without
// one.
bool HeadlessRace::Ended() const {
    const RunManager* rm = RunManager::get();
    return !rm || rm->result != nullptr;
}

}  // namespace kr
