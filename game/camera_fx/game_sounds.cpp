/*
 * Pairs each sound name with a function that synthesises its clip, and has each clip made once per
 * process however many callers ask. A shared table, reached through J, holds one future per name:
 * whoever first enters a name under the lock makes that clip, on the calling thread in MakeNow or
 * on a worker in MakeInBackground, and later callers share the future. Registration in AudioClips
 * is a separate step, so a clip prepared in the background is not registered there until one of
 * the registering calls runs.
 */
#include "game/camera_fx/game_sounds.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/background_task.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/synth/presets.h"
#include "game/camera_fx/music_tracks.h"
#include "game/camera_fx/sfx_recipes.h"

namespace kr {

namespace {

using Recipe = std::function<AudioClipPtr(const std::string& name)>;

AudioClipPtr Mono(const std::string& name, const synth::Signal& s) { return AudioClip::FromSignal(name, s); }

// Building the list makes no sound; a clip is synthesised only when its function is called. List
// order is also the order in which RegisterAll and the background worker make the clips. One
// function may run on a worker while another runs on the calling thread, so they must not share
// unguarded state.
std::vector<std::pair<std::string, Recipe>> EffectRecipes() {
    namespace N = SoundNames;
    std::vector<std::pair<std::string, Recipe>> r;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the function runs after the loop variable is
        // gone.
        r.emplace_back(N::MAN_HIT[i], [i](const std::string& n) { return Mono(n, sfx::HurtVoice(true, i)); });
        r.emplace_back(N::WOMAN_HIT[i], [i](const std::string& n) { return Mono(n, sfx::HurtVoice(false, i)); });
    }
    r.emplace_back(N::ATTACK[0], [](const std::string& n) { return Mono(n, sfx::KickImpact()); });
    r.emplace_back(N::ATTACK[1], [](const std::string& n) { return Mono(n, sfx::ShortImpact()); });
    r.emplace_back(N::ATTACK[2], [](const std::string& n) { return Mono(n, sfx::LongImpact()); });
    r.emplace_back(N::BIKE[0], [](const std::string& n) { return Mono(n, sfx::BoostStart()); });
    r.emplace_back(N::BIKE[1], [](const std::string& n) { return Mono(n, sfx::BoostLoop()); });
    r.emplace_back(N::COLLIDER[0], [](const std::string& n) { return Mono(n, sfx::BoxCollide()); });
    r.emplace_back(N::COLLIDER[1], [](const std::string& n) { return Mono(n, sfx::RockCollide()); });
    for (int i = 0; i < 3; ++i)
        r.emplace_back(N::WAVE[i], [i](const std::string& n) { return Mono(n, sfx::Swing(i)); });
    r.emplace_back(N::RELOAD_REVOLVER, [](const std::string& n) { return Mono(n, sfx::Reload(sfx::Gun::Revolver)); });
    r.emplace_back(N::RELOAD_SHOTGUN, [](const std::string& n) { return Mono(n, sfx::Reload(sfx::Gun::Shotgun)); });
    r.emplace_back(N::RELOAD_RIFLE, [](const std::string& n) { return Mono(n, sfx::Reload(sfx::Gun::Rifle)); });
    r.emplace_back(N::RELOAD_SNIPER, [](const std::string& n) { return Mono(n, sfx::Reload(sfx::Gun::Sniper)); });
    r.emplace_back(N::RELOAD_GATLING, [](const std::string& n) { return Mono(n, sfx::Reload(sfx::Gun::Gatling)); });
    r.emplace_back(N::FINISH, [](const std::string& n) { return Mono(n, sfx::FinishFanfare()); });
    r.emplace_back(N::UPGRADE, [](const std::string& n) { return Mono(n, sfx::UpgradeSparkle()); });
    r.emplace_back(N::EAT_DIAMOND, [](const std::string& n) { return Mono(n, sfx::DiamondChime()); });
    r.emplace_back(N::CRASH, [](const std::string& n) { return Mono(n, sfx::CrashBang()); });
    r.emplace_back(N::BOX_BURST, [](const std::string& n) { return Mono(n, sfx::BoxBurst()); });
    r.emplace_back(N::BOSS_ROTOR, [](const std::string& n) { return Mono(n, sfx::RotorLoop()); });
    r.emplace_back(N::BOSS_BURST, [](const std::string& n) { return Mono(n, sfx::CannonBurst()); });
    r.emplace_back(N::BOSS_ROCKET_HIT, [](const std::string& n) { return Mono(n, sfx::RocketBlast()); });
    r.emplace_back(N::START_CUE, [](const std::string& n) { return Mono(n, sfx::StartCue()); });
    r.emplace_back(N::LOSE_STING, [](const std::string& n) { return Mono(n, sfx::LoseSting()); });
    r.emplace_back(N::ENGINE_LOOP, [](const std::string& n) { return Mono(n, synth::presets::EngineHumLoop()); });
    r.emplace_back(N::UI_CLICK, [](const std::string& n) { return Mono(n, sfx::UiClick()); });
    r.emplace_back(N::PICKUP, [](const std::string& n) { return Mono(n, sfx::Pickup()); });
    return r;
}

using Recipes = std::vector<std::pair<std::string, Recipe>>;

// Every clip made or being made, by name, for the life of the process.
struct Jobs {
    std::mutex lock;
    // A name is entered before its clip exists, so presence means claimed, not ready. Entries are
    // not removed, which keeps the clips alive.
    std::map<std::string, std::shared_future<AudioClipPtr>> clips;
    std::vector<std::future<void>> workers;
};

Jobs& J() {
    static Jobs jobs;
    return jobs;
}

// The clip, made here and now unless it is made or being made already (then waited for).
AudioClipPtr MakeNow(const std::string& name, const Recipe& recipe) {
    std::promise<AudioClipPtr> promise;
    std::shared_future<AudioClipPtr> job;
    bool mine = false;
    {
        // Lookup and claim happen under one lock; if they were split, two threads could both miss
        // the name and make the clip twice.
        std::lock_guard<std::mutex> lock(J().lock);
        if (auto it = J().clips.find(name); it != J().clips.end()) {
            job = it->second;
        } else {
            job = promise.get_future().share();
            J().clips.emplace(name, job);
            mine = true;
        }
    }
    if (mine) promise.set_value(recipe(name));  // outside the lock: this is the slow part
    // Returns at once for the maker, whose promise is already set, and blocks others until the
    // clip is ready. A clip late in a worker's list is waited for through the clips ahead of it.
    return job.get();
}

// Starts one worker that makes, in order, every clip of the list nobody has started yet.
void MakeInBackground(const Recipes& recipes) {
    struct Todo {
        std::string name;
        Recipe recipe;
        std::promise<AudioClipPtr> promise;
    };
    std::vector<Todo> todo;
    // Held to the end of the function, so the whole list is claimed in one step and the push into
    // workers is guarded too.
    std::lock_guard<std::mutex> lock(J().lock);
    for (const auto& [name, recipe] : recipes) {
        if (J().clips.count(name)) continue;
        Todo t{name, recipe, {}};
        J().clips.emplace(name, t.promise.get_future().share());
        todo.push_back(std::move(t));
    }
    if (todo.empty()) return;
    // The lambda owns its names, recipes and promises, so it does not depend on the caller's list;
    // it is mutable because set_value changes the promises.
    J().workers.push_back(RunInBackground([todo = std::move(todo)]() mutable {
        for (Todo& t : todo) t.promise.set_value(t.recipe(t.name));
    }));
}

// The clip when it is made, else null (never waits).
AudioClipPtr IfMade(const std::string& name) {
    std::lock_guard<std::mutex> lock(J().lock);
    auto it = J().clips.find(name);
    if (it == J().clips.end()) return nullptr;
    // A zero timeout only polls. Calling get without this test would block, with the lock held,
    // until the clip was done.
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return it->second.get();
}

void Register(const std::string& name, const AudioClipPtr& clip) {
    // Null clips are skipped, which lets MusicIfMade pass on a track that is not ready. A name
    // already registered keeps its clip, so a repeat call changes nothing until the registry is
    // cleared.
    if (clip && !AudioClips::Has(name)) AudioClips::Register(name, clip);
}

void RegisterAll(const Recipes& recipes) {
    for (const auto& [name, recipe] : recipes) Register(name, MakeNow(name, recipe));
}

const Recipes& MusicRecipes() {
    // Static, so the pointer MusicRecipe hands out stays valid after the call.
    static const Recipes recipes = {
        {SoundNames::MUSIC_MENU, [](const std::string& n) { return music::MenuTrack(n); }},
        {SoundNames::MUSIC_RACE, [](const std::string& n) { return music::RaceTrack(n); }},
    };
    return recipes;
}

const Recipe* MusicRecipe(const std::string& name) {
    for (const auto& [n, recipe] : MusicRecipes())
        if (n == name) return &recipe;
    return nullptr;
}

const Recipes& AllEffectRecipes() {
    static const Recipes recipes = EffectRecipes();
    return recipes;
}

}  // namespace

void GameSounds::PrepareInBackground() {
    // Two calls give two workers, so effects and music do not queue in one list. Names already
    // claimed are skipped, so calling again starts nothing.
    MakeInBackground(AllEffectRecipes());
    MakeInBackground(MusicRecipes());
}

void GameSounds::RegisterEffects() { RegisterAll(AllEffectRecipes()); }

void GameSounds::RegisterMusic() { RegisterAll(MusicRecipes()); }

bool GameSounds::IsMusic(const std::string& name) { return MusicRecipe(name) != nullptr; }

void GameSounds::StartMusic() { MakeInBackground(MusicRecipes()); }

bool GameSounds::MusicStarted() {
    std::lock_guard<std::mutex> lock(J().lock);
    // Looks only at claims, so the answer turns true as soon as a track is entered in the table,
    // before its samples exist.
    for (const auto& [name, recipe] : MusicRecipes())
        if (J().clips.count(name)) return true;
    return false;
}

AudioClipPtr GameSounds::MusicIfMade(const std::string& name) {
    AudioClipPtr clip = IfMade(name);
    Register(name, clip);
    return clip;
}

AudioClipPtr GameSounds::Music(const std::string& name) {
    const Recipe* recipe = MusicRecipe(name);
    // An unknown name leaves before MakeNow, so it gets no entry in the table.
    if (!recipe) return nullptr;
    AudioClipPtr clip = MakeNow(name, *recipe);
    Register(name, clip);
    return clip;
}

std::vector<std::string> GameSounds::EffectNames() {
    std::vector<std::string> out;
    // Takes only the names from a fresh list, so no clip is made or waited for.
    for (const auto& [name, recipe] : EffectRecipes()) out.push_back(name);
    return out;
}

}  // namespace kr
