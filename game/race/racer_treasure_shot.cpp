#include "game/race/racer_treasure_shot.h"

#include <any>

#include "engine/core/game_object.h"
#include "game/camera_fx/camera_follow.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

namespace {
constexpr const char* kShowBox = "ShowTreasureBox";
constexpr const char* kFinished = "ShootTreasureBoxFinished";

GameObject* Box() {
    RunManager* rm = RunManager::get();
    return rm ? rm->TBox.get() : nullptr;
}

void PostShowTop(bool show) {
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_SHOW_TOP, std::any(show));
}
}  // namespace

void RacerTreasureShot::Open(Runner_Player& user) {
    IsShootTresaureBox = true;
    user.Invoke(kShowBox, 0.3f, [&user] { user.ShowTreasureBox(); });
    user.Invoke(kFinished, 1.0f, [&user] { user.ShootTreasureBoxFinished(); });
}

void RacerTreasureShot::ShowTreasureBox() {
    if (GameObject* box = Box()) box->SetActive(true);
    PostShowTop(false);
}

void RacerTreasureShot::Clicked(Runner_Player& user) {
    GameObject* box = Box();
    if (IsShootTresaureBoxClicked || !box || !box->activeSelf()) return;
    user.CancelInvoke(kFinished);
    IsShootTresaureBoxClicked = true;
    if (CameraFollow* cam = CameraFollow::get()) {
        user.SwitchViewPoint2(cam->racingCommonViewPoint, false);
        cam->timeScale = 1.0f;
    }
}

void RacerTreasureShot::Finished(Runner_Player& user) {
    if (!IsShootTresaureBox) return;
    user.CancelInvoke(kShowBox);
    user.CancelInvoke(kFinished);
    if (CameraFollow* cam = CameraFollow::get()) {
        cam->timeScale = 1.0f;
        user.SwitchViewPoint2(cam->racingCommonViewPoint, false);
    }
    user.ChangeWeapon(false);
    user.ChangeHand(false);
    if (GameObject* box = Box()) box->SetActive(false);
    PostShowTop(true);
    Clear();
}

}  // namespace kr
