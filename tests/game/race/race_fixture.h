#pragma once
// Shared set-up for the race tests: a fresh engine with null audio, an empty preference
// store, the headless frame step, and helpers to load "SceneTest" and ride it with
// scripted touches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/random_source.h"
#include "engine/platform/temp_data_dir.h"
#include "game/race/quick_race.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

class RaceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Random::InitState(7);
        // The AI riders draw from the repeatable stream, so a race here is one known race.
        draws_.emplace(7);
        useDraws_.emplace(*draws_);
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Engine::Shutdown();
        Audio::Shutdown();
        Physics::ResetSettings();
        Time::setTimeScale(1.0f);
        useDraws_.reset();
    }
    // Starts the AI's draws over from a seed, as `--seed` does.
    void SeedDraws(uint64_t seed) {
        useDraws_.reset();
        draws_.emplace(seed);
        useDraws_.emplace(*draws_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(kFrame);
    }
    // Loads the race scene on the progression level at index; true when its controller is up.
    bool LoadRace(int levelIndex) {
        RunManager::level = &RunManager::ProgressionLevel(levelIndex);
        SceneManager::LoadScene("SceneTest");
        Frames(1);
        // As the quick race does: a tap starts the race.
        QuickRace::SetPrinter([](const std::string&) {});
        GameObject::Create("QuickRace")->AddComponent<QuickRace>();
        Frames(1);
        return RunManager::get() != nullptr && RunManager::get()->UserPlayer;
    }
    RunManager* Manager() const { return RunManager::get(); }
    Runner_Player* User() const { return RunManager::get()->UserPlayer.get(); }
    // Runs frames until done() or the frame budget is spent; true when done() held.
    template <typename Done>
    bool RunUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    TempDataDir data_;
    std::optional<SeededRandomSource> draws_;
    std::optional<ScopedRandomSource> useDraws_;
};

}  // namespace kr
