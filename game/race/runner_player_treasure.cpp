// The user's side of the treasure-box shot: a rocket boost opens it, a tap fires, and it
// closes after a hit, a second without a tap, or a death. The box's own motion and aim
// mark belong to the treasure box.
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

void Runner_Player::ShowTreasureBox() {
    if (GameObject* box = Box()) box->SetActive(true);
    PostShowTop(false);
}

void Runner_Player::ShootTreasureBoxClicked() {
    GameObject* box = Box();
    if (IsShootTresaureBoxClicked || !box || !box->activeSelf()) return;
    CancelInvoke(kFinished);
    IsShootTresaureBoxClicked = true;
    if (CameraFollow* cam = CameraFollow::get()) {
        SwitchViewPoint2(cam->racingCommonViewPoint, false);
        cam->timeScale = 1.0f;
    }
}

void Runner_Player::ShootTreasureBoxFinished() {
    if (!IsShootTresaureBox) return;
    CancelInvoke(kShowBox);
    CancelInvoke(kFinished);
    if (CameraFollow* cam = CameraFollow::get()) {
        cam->timeScale = 1.0f;
        SwitchViewPoint2(cam->racingCommonViewPoint, false);
    }
    ChangeWeapon(false);
    ChangeHand(false);
    if (GameObject* box = Box()) box->SetActive(false);
    PostShowTop(true);
    IsShootTresaureBox = false;
    IsShootTresaureBoxClicked = false;
}

}  // namespace kr
