// What the camera and the racers' effects and sounds cost per frame with nine racers (the
// user and eight opponents), and what making the game's sounds costs at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/platform/temp_data_dir.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/music_tracks.h"
#include "game/camera_fx/sfx_recipes.h"
#include "game/camera_fx/sound_manager.h"

namespace kr {
namespace {

constexpr int kRacers = 9;
// Step uses this both to move the racers and to advance the engine, so distance and time agree.
constexpr float kFrame = 1.0f / 60.0f;

struct Race {
    // A member, so it exists before Engine::Init runs in the constructor body and is removed after
    // the destructor body has shut everything down.
    TempDataDir data;
    std::vector<Transform*> racers;
    std::vector<EffectManager*> effects;

    // Builds the scene in dependency order: engine and audio, then the shared effect, sound and
    // camera resources, then the racers that use them.
    explicit Race(bool boosting) {
        Engine::Init({});
        Audio::Init(AudioOutput::Headless);
        InstantiateResource("Effects/EffectsResource");
        InstantiateResource("Sounds/SoundResource");
        InstantiateResource("Camera/CameraRig");
        for (int i = 0; i < kRacers; ++i) {
            GameObject* r = GameObject::Create("Racer" + std::to_string(i));
            // Racers stand on a diagonal, from (-4, 0, 0) for the first to (4, 0, 24) for the
            // ninth, so no two overlap.
            r->transform()->setPosition({-4.0f + i, 0.0f, 3.0f * i});
            GameObject* body = GameObject::Create("Body", r->transform());
            // Bare children with these names are put under the body before EffectManager is added,
            // so they are in place when its Setup runs.
            for (const char* a : {"nitro_l", "nitro_r", "Wind", "Weapon", "Upgrade"})
                GameObject::Create(a, body->transform());
            auto* fx = body->AddComponent<EffectManager>();
            fx->Setup(r->transform());
            auto* snd = r->AddComponent<SoundManager>();
            snd->Setup(r->transform());
            // Three effects per racer when boosting, 27 in all, against nine smoke effects when
            // idle.
            if (boosting) {
                fx->ShowEffect(EffectsResource::Dash, true, 0.0f);
                fx->ShowEffect(EffectsResource::Road, true, 0.0f);
                fx->ShowEffect(EffectsResource::Wind, true, 0.0f);
            } else {
                fx->ShowEffect(EffectsResource::Smoke, true, 0.0f);
            }
            racers.push_back(r->transform());
            effects.push_back(fx);
        }
        // The pointer is used unchecked, so the camera rig has to be instantiated before this
        // point.
        CameraFollow* cam = CameraFollow::get();
        cam->SetPlayer(racers[0]);
        cam->SwitchViewPoint2(cam->racingCommonViewPoint, false);
        // Let the effects fill up to their steady particle counts.
        for (int i = 0; i < 120; ++i) Step();
    }
    ~Race() {
        // Audio goes last, so it is still up while the engine shuts down.
        Engine::Shutdown();
        Audio::Shutdown();
    }
    void Step() {
        // Moves come before the engine frame, so the camera and effects work from this frame's
        // positions. Every racer advances 30/60 = 0.5 units, which keeps their spacing, and so the
        // view, alike from frame to frame.
        for (Transform* t : racers) t->Translate({0.0f, 0.0f, 30.0f * kFrame}, Transform::Space::World);
        Engine::Frame(kFrame);
    }
};

// One whole engine frame: camera, shakes, effect timers, particle simulation, sound throttles.
void BM_NineRacersFrame(benchmark::State& state) {
    Race race(state.range(0) != 0);
    for (auto _ : state) race.Step();
    state.SetLabel(state.range(0) ? "boosting: flames, streaks, wind" : "idle: exhaust smoke");
}
BENCHMARK(BM_NineRacersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Taking the maker as a template argument gives each sound a benchmark of its own. The signal is a
// temporary, so freeing its samples is part of the measured time.
template <synth::Signal (*Make)()>
void BM_Sfx(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Make().samples.data());
}
BENCHMARK_TEMPLATE(BM_Sfx, sfx::BoostLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Sfx, sfx::CrashBang)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Sfx, sfx::FinishFanfare)->Unit(benchmark::kMillisecond);

// Every sound effect of the game, as made once at start-up.
void BM_AllSoundEffects(benchmark::State& state) {
    // One iteration makes 29 sounds: 8 hurt voices, 13 from the list, 3 swings and 5 reloads.
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            benchmark::DoNotOptimize(sfx::HurtVoice(true, i).samples.data());
            benchmark::DoNotOptimize(sfx::HurtVoice(false, i).samples.data());
        }
        // The list compiles because these makers share one function type; a maker that takes
        // arguments, like Swing or Reload, needs its own loop.
        for (auto make : {sfx::KickImpact, sfx::ShortImpact, sfx::LongImpact, sfx::BoostStart, sfx::BoostLoop,
                          sfx::BoxCollide, sfx::RockCollide, sfx::FinishFanfare, sfx::UpgradeSparkle,
                          sfx::DiamondChime, sfx::CrashBang, sfx::UiClick, sfx::Pickup})
            benchmark::DoNotOptimize(make().samples.data());
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(sfx::Swing(i).samples.data());
        for (sfx::Gun g : {sfx::Gun::Revolver, sfx::Gun::Shotgun, sfx::Gun::Rifle, sfx::Gun::Sniper, sfx::Gun::Gatling})
            benchmark::DoNotOptimize(sfx::Reload(g).samples.data());
    }
}
BENCHMARK(BM_AllSoundEffects)->Unit(benchmark::kMillisecond);

void BM_MenuTrack(benchmark::State& state) {
    // No Race is built here, so the time is that of the track call alone, without engine or audio
    // start-up.
    for (auto _ : state) benchmark::DoNotOptimize(music::MenuTrack("menu").get());
}
BENCHMARK(BM_MenuTrack)->Unit(benchmark::kMillisecond);

void BM_RaceTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(music::RaceTrack("race").get());
}
BENCHMARK(BM_RaceTrack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kr
