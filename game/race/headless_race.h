#pragma once
// HeadlessRace: rides quick races of one level with the autopilot, frame by frame, for the
// race's benchmarks. The engine must be up (Engine::Init, headless audio); each Load brings
// the race scene in afresh with both random streams from the seed, so a seed is one race.
//
//   HeadlessRace race(10);
//   if (race.Load(1)) while (!race.Ended()) race.Frame();
#include <cstdint>
#include <optional>

#include "engine/platform/random_source.h"

namespace kr {

class HeadlessRace {
public:
    // One frame's game time, as headless runs step.
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessRace(int level) : level_(level) {}
    ~HeadlessRace();

    // Loads "SceneTest" on the level with the autopilot riding; true once the race runs.
    bool Load(uint32_t seed);
    // Loads the race scene only (for timing the load).
    void LoadScene();
    static void Frame();
    // The race has its result (or there is no race).
    bool Ended() const;

private:
    int level_;
    std::optional<SeededRandomSource> draws_;
    std::optional<ScopedRandomSource> useDraws_;
};

}  // namespace kr
