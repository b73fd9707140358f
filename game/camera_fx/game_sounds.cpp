#include "game/camera_fx/game_sounds.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/synth/presets.h"
#include "game/camera_fx/music_tracks.h"
#include "game/camera_fx/sfx_recipes.h"

namespace kr {

namespace {

using Recipe = std::function<AudioClipPtr(const std::string& name)>;

AudioClipPtr Mono(const std::string& name, const synth::Signal& s) { return AudioClip::FromSignal(name, s); }

std::vector<std::pair<std::string, Recipe>> EffectRecipes() {
    namespace N = SoundNames;
    std::vector<std::pair<std::string, Recipe>> r;
    for (int i = 0; i < 4; ++i) {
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
    r.emplace_back(N::ENGINE_LOOP, [](const std::string& n) { return Mono(n, synth::presets::EngineHumLoop()); });
    r.emplace_back(N::UI_CLICK, [](const std::string& n) { return Mono(n, sfx::UiClick()); });
    r.emplace_back(N::PICKUP, [](const std::string& n) { return Mono(n, sfx::Pickup()); });
    return r;
}

// Made clips by name, kept for the life of the process.
std::map<std::string, AudioClipPtr>& Made() {
    static std::map<std::string, AudioClipPtr> made;
    return made;
}

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::shared_future<void>& Preparing() {
    static std::shared_future<void> preparing;
    return preparing;
}

AudioClipPtr Make(const std::string& name, const Recipe& recipe) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (auto it = Made().find(name); it != Made().end()) return it->second;
    }
    AudioClipPtr clip = recipe(name);  // outside the lock: this is the slow part
    std::lock_guard<std::mutex> lock(Lock());
    return Made().emplace(name, std::move(clip)).first->second;
}

void RegisterAll(const std::vector<std::pair<std::string, Recipe>>& recipes) {
    if (Preparing().valid()) Preparing().wait();
    for (const auto& [name, recipe] : recipes) {
        AudioClipPtr clip = Make(name, recipe);
        if (!AudioClips::Has(name)) AudioClips::Register(name, clip);
    }
}

const std::vector<std::pair<std::string, Recipe>>& MusicRecipes() {
    static const std::vector<std::pair<std::string, Recipe>> recipes = {
        {SoundNames::MUSIC_MENU, [](const std::string& n) { return music::MenuTrack(n); }},
        {SoundNames::MUSIC_RACE, [](const std::string& n) { return music::RaceTrack(n); }},
    };
    return recipes;
}

const std::vector<std::pair<std::string, Recipe>>& AllEffectRecipes() {
    static const auto recipes = EffectRecipes();
    return recipes;
}

}  // namespace

void GameSounds::PrepareInBackground() {
    if (Preparing().valid()) return;
    const auto& effects = AllEffectRecipes();
    const auto& music = MusicRecipes();
    Preparing() = std::async(std::launch::async, [&effects, &music] {
                      for (const auto& [name, recipe] : effects) Make(name, recipe);
                      for (const auto& [name, recipe] : music) Make(name, recipe);
                  }).share();
}

void GameSounds::RegisterEffects() { RegisterAll(AllEffectRecipes()); }

void GameSounds::RegisterMusic() { RegisterAll(MusicRecipes()); }

std::vector<std::string> GameSounds::EffectNames() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : EffectRecipes()) out.push_back(name);
    return out;
}

}  // namespace kr
