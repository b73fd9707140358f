/*
 * Registers a scene name for each staged moment; loading one picks the level and loads the main
 * scene, whose load listener creates the component that plays the moment. The armed moment travels
 * between the two in a function-local static and is used up by the first load that finds a
 * RunManager. From then on Update counts its own frames and drives the player and the panels at
 * fixed ones.
 */
#include "game/screens/screen_moments.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/data/level_data.h"
#include "game/platform/scripted_ads.h"
#include "game/platform/udk.h"
#include "game/race/run_manager.h"
#include "game/core/runner_const.h"
#include "game/screens/layer_house_reel.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"

KR_REGISTER_COMPONENT_IN(KVL7, ScreenMoments);

namespace KVL7 {

using namespace kr;
using Moment = ScreenMoments::Moment;

namespace {

struct Staged {
    const char* scene;
    Moment moment;
};

const Staged kMoments[] = {
    {"ScreenHudNormal", Moment::HudNormal},         {"ScreenHudDiamond", Moment::HudDiamond},
    {"ScreenHudPopups", Moment::HudPopups},         {"ScreenResultSuccess", Moment::ResultSuccess},
    {"ScreenResultFailed", Moment::ResultFailed},   {"ScreenRevive", Moment::Revive},
    {"ScreenHouseReel", Moment::HouseReel},
};

std::optional<Moment>& Armed() {
    static std::optional<Moment> armed;
    return armed;
}

// Index of the first diamond level in the progression for HudDiamond; the other moments, and a
// progression without such a level, get 0.
int LevelFor(Moment m) {
    if (m != Moment::HudDiamond) return 0;
    for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
        if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::DIAMOND) return i;
    return 0;
}

void Arm(Moment m) {
    Armed() = m;
    // One listener serves every later Arm, because it reads Armed() when a scene loads instead of
    // capturing the moment.
    static bool listening = false;
    if (!listening) {
        listening = true;
        SceneManager::AddSceneLoadedListener([](Scene&) {
            // A load with nothing armed is ignored; one without a RunManager leaves the moment
            // armed for the next load.
            if (!Armed() || !RunManager::get()) return;
            GameObject::Create("ScreenMoments")->AddComponent<ScreenMoments>()->moment = *Armed();
            Armed().reset();
        });
    }
    const int level = LevelFor(m);
    LevelData::SetCurrentIndex(level);
    RunManager::SetCurrentLevel(&RunManager::ProgressionLevel(level));
    // The revive comes through a video that rewards at once.
    if (m == Moment::Revive) UDK::SetService(std::make_unique<ScriptedAds>());
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}

// Initialising this constant registers the scenes as a side effect. Each lambda copies its moment,
// so it keeps no reference to the loop variable.
[[maybe_unused]] const bool kRegistered = [] {
    for (const Staged& s : kMoments) SceneManager::RegisterScene(s.scene, [m = s.moment](Scene&) { Arm(m); });
    return true;
}();

Runner_Player* User() { return RunManager::get() ? RunManager::get()->UserPlayer.get() : nullptr; }

}  // namespace

std::vector<std::string> ScreenMoments::SceneNames() {
    std::vector<std::string> names;
    for (const Staged& s : kMoments) names.emplace_back(s.scene);
    return names;
}

// Frame counts are at the fixed step of screenshots (60 a second).
void ScreenMoments::Update() {
    RunManager* rm = RunManager::get();
    Runner_Player* user = User();
    if (!rm || !user) return;
    // Counts only updates where both the run and its player exist. It rises by one each time, so a
    // step tested with == happens once.
    const int f = ++mFrame;
    if (f == 2) {
        rm->StartRunning();
        if (LayerRacingPresenter* hud = LayerRacingPresenter::Instance()) hud->ShowPanel();
    }
    switch (moment) {
        case Moment::HudNormal: break;
        case Moment::HudDiamond:
            if (f == 200) user->setMissionDiamonds(user->daimonds + 12);
            break;
        case Moment::HudPopups:
            if (f == 200) user->setMissionKills(2);
            if (f == 230 && !rm->AIPlayers.empty())
                if (Runner_Player* ai = rm->AIPlayers.front().get()) ai->AddBlood(-user->Power());
            break;
        case Moment::ResultSuccess:
            if (f == 120) {
                user->setMissionKills(2);
                user->SwitchState(Runner_Player::RunnerState::STOP);
            }
            break;
        // Revive starts as the failed run does: the blood is drained at frame 120, and at 260, 140
        // frames or about 2.3 seconds later, the failed layer's revenge action is executed in
        // code.
        case Moment::ResultFailed:
        case Moment::Revive:
            if (f == 120) user->AddBlood(-100000);
            if (moment == Moment::Revive && f == 260)
                if (LayerResultNormalFailedPresenter* failed = LayerResultNormalFailedPresenter::Instance())
                    failed->Execute(LayerResultNormalFailedAction::btnRevenge, nullptr);
            break;
        case Moment::HouseReel:
            if (f == 60) UDK::showVideo("", nullptr, nullptr);
            break;
    }
}

}  // namespace KVL7
