/*
 * Run checks the options, then calls RunRace once per race and feeds each outcome to its level's
 * tally. RunRace rebuilds the engine, loads the race scene, adds an autopilot and steps fixed
 * frames until the race controller holds a result or the frame limit is reached. The current
 * level, the weapon override, the engine and the audio are shared by the whole process, so races
 * must run one after another.
 */
#include "game/race/balance_run.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/physics/physics.h"
#include "engine/platform/random_source.h"
#include "game/core/runner_const.h"
#include "game/data/weapon_data.h"
#include "game/race/race_autopilot.h"
#include "game/race/road/boss_base.h"
#include "game/race/run_manager.h"

namespace kr {

namespace {

void Step(float frameTime) { RunFrame(frameTime); }

// Needs a race that has a result; RunRace sets TimedOut itself. The crash flag is read only for a
// loss, and a loss without it counts as Blood.
RaceOutcome::End EndOf(const LevelResult& result, const Runner_Player& user) {
    if (result.success) return RaceOutcome::End::Finished;
    return user.isCrashCar ? RaceOutcome::End::Truck : RaceOutcome::End::Blood;
}

// Puts a weapon in the user's hands for the run and the saved choice back after it.
struct WeaponForRun {
    explicit WeaponForRun(int index) {
        if (index >= 0) Runner_Player::SetUserWeaponOverride(WeaponData::GetWeapon(index));
    }
    // Clears the override even for a negative index, so one set before the run does not outlast
    // it.
    ~WeaponForRun() { Runner_Player::SetUserWeaponOverride(nullptr); }
};

}  // namespace

bool BalanceRun::Check(const Options& o) {
    if (o.levels.empty()) {
        Log::Error("balance: no levels given");
        return false;
    }
    for (int level : o.levels)
        if (level < 0) {
            Log::Error("balance: level index {} is negative", level);
            return false;
        }
    if (o.races < 1) {
        Log::Error("balance: races per level must be at least 1 (got {})", o.races);
        return false;
    }
    // Only the upper end is checked: a negative index passes and means no override.
    if (o.weapon >= WeaponData::WeaponCount()) {
        Log::Error("balance: no weapon {} (the catalogue has {})", o.weapon, WeaponData::WeaponCount());
        return false;
    }
    // Written as a negated "greater than" so that NaN is refused too. RunRace divides by the frame
    // time.
    if (!(o.frameTime > 0.0f) || !(o.maxRaceSeconds > 0.0f)) {
        Log::Error("balance: frame time and race time limit must be positive");
        return false;
    }
    if (!SceneManager::HasScene(RunnerConst::SCENE_MAIN)) {
        Log::Error("balance: no scene \"{}\"", RunnerConst::SCENE_MAIN);
        return false;
    }
    return true;
}

// Does not call Check, so a direct caller must pass a positive frame time. The engine and audio
// are still up on return; Run shuts them down after its last race.
std::optional<RaceOutcome> BalanceRun::RunRace(int levelIndex, uint32_t seed, const Options& options) {
    // A fresh world: the last race's time scale, objects and physics bodies are gone.
    Engine::Init({.realClock = false});
    Audio::Init(AudioOutput::Headless);
    Physics::ResetSettings();
    // Both random streams restart from the race's seed, so one race can be replayed alone.
    Random::InitState(seed);
    SeededRandomSource draws(seed);
    // Declared after the source it refers to, so it is destroyed first. Both seeds are set before
    // the scene loads, so draws made during set-up repeat as well.
    ScopedRandomSource useDraws(draws);
    Input::Reset();
    RunManager::level = &RunManager::ProgressionLevel(levelIndex);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
    Step(options.frameTime);  // the load happens at the end of this frame
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    if (!user) {
        Log::Error("balance: level {}: \"{}\" has no race controller with a user's racer", levelIndex,
                   RunnerConst::SCENE_MAIN);
        return std::nullopt;
    }
    GameObject::Create("BalancePilot")->AddComponent<RaceAutopilot>();
    rm->StartRunning();
    // Rounds up so a part frame still counts: 1 s at 0.3 s a frame gives 4 frames, and the default
    // 300 s at 1/60 s gives 18000.
    const int maxFrames = int(std::ceil(options.maxRaceSeconds / options.frameTime));
    for (int frame = 0; frame < maxFrames && !rm->result; ++frame) Step(options.frameTime);
    RaceOutcome o;
    // Read before the branch below so that a timed-out race carries the boss's blood too; the
    // tally averages it over all races not won.
    if (const BossBase* boss = rm->BossComponent(); boss && RunManager::IsBossLevel()) o.bossBlood = boss->BossBlood();
    // Fetched again because the racer may have gone while the frames ran.
    user = rm->UserPlayer.get();
    if (user) {
        o.boxShots = user->treasure.opened;
        o.boxHits = user->boxs;
    }
    // A result without a racer also lands here. Kills then come from the racer, not the result,
    // and with no racer the time limit stands in for the race time.
    if (!rm->result || !user) {
        o.end = RaceOutcome::End::TimedOut;
        o.kills = user ? user->kills : 0;
        o.raceTime = user ? user->mTotalTime : options.maxRaceSeconds;
        o.distance = user ? user->transform()->position().z : 0.0f;
        return o;
    }
    o.end = EndOf(*rm->result, *user);
    o.standing = rm->result->standing;
    o.kills = rm->result->kills;
    o.raceTime = user->mTotalTime;
    o.distance = user->transform()->position().z;
    return o;
}

// Tallies are cleared before the check, so bad options leave them empty. A race that fails to set
// up ends the whole run, and the current level's tally keeps the races already added.
bool BalanceRun::Run(const Options& options, std::vector<BalanceTally>& tallies, const RaceListener& onRace) {
    tallies.clear();
    if (!Check(options)) return false;
    const WeaponForRun weapon(options.weapon);
    // Declared after the weapon guard, so on every return audio and engine go down before the
    // override is cleared.
    struct EndEngine {
        ~EndEngine() {
            Audio::Shutdown();
            Engine::Shutdown();
        }
    } endEngine;
    for (int level : options.levels) {
        const LevelData& data = RunManager::ProgressionLevel(level);
        // The reference holds only until the next emplace_back, which may move the tallies.
        BalanceTally& tally = tallies.emplace_back(level, data.type, data.length);
        for (int k = 0; k < options.races; ++k) {
            // Every level gets the same seeds: seed 7 with 3 races uses 7, 8 and 9. The sum is
            // unsigned and wraps past its maximum.
            const std::optional<RaceOutcome> o = RunRace(level, options.seed + uint32_t(k), options);
            if (!o) return false;
            tally.Add(*o);
            if (onRace) onRace(level, k, *o);
        }
    }
    return true;
}

}  // namespace kr
