/*
 * Begin picks the level and weapon, arms a process-wide state and loads the race scene. A
 * scene-loaded listener then puts a QuickRace into the scene with the options held in that state.
 * Its Update waits for the start, then for RunManager's result, which it stores, logs and prints
 * once. The state outlives the component, so Finished and LastResultJson can be asked without one.
 */
#include "game/race/quick_race.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/static_state.h"
#include "engine/input/input.h"
#include "game/core/runner_const.h"
#include "game/data/level_data.h"
#include "game/data/weapon_data.h"
#include "game/race/race_autopilot.h"
#include "game/race/run_manager.h"
#include "game/ui/presenter_base.h"
#include "game/ui/presenter_registry.h"

namespace kr {

KR_REGISTER_COMPONENT(QuickRace);

namespace {
struct QuickRaceState {
    bool armed = false;
    bool listening = false;
    bool autoplay = false;
    bool quitWhenDone = false;
    bool finished = false;
    std::string lastJson;
    std::function<void(const std::string&)> printer;
};

QuickRaceState& S() {
    static QuickRaceState s;
    return s;
}

// A race armed in one engine run must not ride in the next; the scene-loaded listener and
// the printer stay, as the scene manager keeps its listeners.
const bool kResets = StaticState::ResetOnShutdown([] {
    QuickRaceState& s = S();
    s.armed = s.autoplay = s.quitWhenDone = s.finished = false;
    s.lastJson.clear();
});

// The screens sit above the race; they are reached by name.
constexpr const char* kRacingLayer = "KVL7.LayerRacingPresenter";

PresenterBase* Screen(const char* presenter) {
    const PresenterClass* cls = PresenterRegistry::Find(presenter);
    return cls ? cls->instance() : nullptr;
}

// A set printer gets the line without a newline and replaces stdout. The flush lets a reader on a
// pipe see the result at once.
void Print(const std::string& line) {
    if (S().printer) {
        S().printer(line);
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}  // namespace

bool QuickRace::Begin(int levelIndex, bool autoplay, bool quitWhenDone, int weaponIndex) {
    // Both checks come before anything is changed, so a refused Begin leaves an earlier arming and
    // weapon as they were.
    if (!SceneManager::HasScene(RunnerConst::SCENE_MAIN)) {
        Log::Error("quick race: no scene \"{}\"", RunnerConst::SCENE_MAIN);
        return false;
    }
    if (weaponIndex >= WeaponData::WeaponCount()) {
        Log::Error("quick race: no weapon {} (the catalogue has {})", weaponIndex, WeaponData::WeaponCount());
        return false;
    }
    // A negative index passes null, which also clears the override of an earlier Begin.
    Runner_Player::SetUserWeaponOverride(weaponIndex >= 0 ? WeaponData::GetWeapon(weaponIndex) : nullptr);
    LevelData::SetCurrentIndex(std::max(levelIndex, 0));
    RunManager::level = &RunManager::ProgressionLevel(levelIndex);
    QuickRaceState& s = S();
    s.armed = true;
    s.autoplay = autoplay;
    s.quitWhenDone = quitWhenDone;
    s.finished = false;
    s.lastJson.clear();
    // One listener serves every Begin; a second would add two QuickRace objects per load. It
    // captures nothing and reads the state when a scene loads, so it follows the latest options.
    if (!s.listening) {
        s.listening = true;
        SceneManager::AddSceneLoadedListener([](Scene&) {
            QuickRaceState& st = S();
            // Scenes without a RunManager are passed over and leave the race armed.
            if (!st.armed || !RunManager::get()) return;
            GameObject* g = GameObject::Create("QuickRace");
            QuickRace* q = g->AddComponent<QuickRace>();
            q->autoplay = st.autoplay;
            q->quitWhenDone = st.quitWhenDone;
            // With the autopilot riding, the start is left to its tap, which Update sees like a
            // player's.
            q->startAtOnce = !st.autoplay;
            if (st.autoplay) g->AddComponent<RaceAutopilot>();
            // In a window the screens take over after this race.
            if (!st.quitWhenDone) st.armed = false;
        });
    }
    Log::Info("quick race: level index {} ({} units)", levelIndex, RunManager::level->length);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
    return true;
}

void QuickRace::End() {
    S().armed = false;
    Runner_Player::SetUserWeaponOverride(nullptr);
}

bool QuickRace::Finished() { return S().finished; }
const std::string& QuickRace::LastResultJson() { return S().lastJson; }
void QuickRace::SetPrinter(std::function<void(const std::string&)> printer) { S().printer = std::move(printer); }

void QuickRace::VisitFields(FieldVisitor& f) {
    f.Field("autoplay", autoplay);
    f.Field("quitWhenDone", quitWhenDone);
    f.Field("startAtOnce", startAtOnce);
}

// A reload makes Finished false again, while LastResultJson keeps the previous race's line.
void QuickRace::Awake() { S().finished = false; }

void QuickRace::Update() {
    RunManager* rm = RunManager::get();
    if (!rm) return;
    Runner_Player* user = rm->UserPlayer.get();
    const bool tapped = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (!mStarted) {
        // Tried each frame until the user's racer exists and is IDLE; a tap before that is not
        // remembered.
        if ((tapped || startAtOnce) && user && user->state == Runner_Player::RunnerState::IDLE) {
            rm->StartRunning();
            mStarted = true;
            if (PresenterBase* hud = Screen(kRacingLayer)) hud->ShowPanel();
        }
        return;
    }
    if (!rm->result) return;
    // The result stays set after the race, so this flag keeps later frames from printing it again.
    if (!mReported) {
        mReported = true;
        const std::string json = rm->result->ToJson();
        // Stored before Print, so a printer that asks Finished or LastResultJson gets this race.
        S().lastJson = json;
        S().finished = true;
        Log::Info("race over: {}", json);
        Print(json);
        if (quitWhenDone) Engine::Quit();
    }
}

}  // namespace kr
