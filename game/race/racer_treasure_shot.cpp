/*
 * Runs one timed shot at the treasure box, from opening to closing. Open schedules the box's
 * appearance and the closing on the racer; Clicked cancels the closing and marks the shot as
 * fired; Finished ends it and puts back weapon, hand and top display. Two flags carry the phase
 * between these calls, and Finished clears both.
 */
#include "game/race/racer_treasure_shot.h"

#include <any>

#include "engine/core/game_object.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/effect_manager.h"
#include "game/core/mvc_msg_controller.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/race/treasure_box.h"

namespace kr {

namespace {
// The same names schedule and cancel the calls, so both uses must match.
constexpr const char* kShowBox = "ShowTreasureBox";
constexpr const char* kFinished = "ShootTreasureBoxFinished";
constexpr float kShowAfter = 0.3f;
constexpr float kFinishAfter = 1.0f;
constexpr float kLockedSeconds = 2.0f;

GameObject* Box() {
    RunManager* rm = RunManager::get();
    return rm ? rm->TBox.get() : nullptr;
}

void ShowBox(bool show) {
    GameObject* box = Box();
    if (!box) return;
    if (TreasureBox* tb = TreasureBox::Of(box)) {
        tb->ShowBox(show);
        if (!show) tb->ShowX(false);
    } else {
        box->SetActive(show);
    }
}

void PostShowTop(bool show) {
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendEvent(EventID::RACING_SHOW_TOP, std::any(show));
}
}  // namespace

void RacerTreasureShot::Open(Runner_Player& user) {
    // A boost taken while a shot runs starts its schedule over: one box, one pair of calls.
    user.CancelInvoke(kShowBox);
    user.CancelInvoke(kFinished);
    IsShootTresaureBox = true;
    ++opened;
    // Both delays count from now: the box comes at 0.3 s and the closing at 1 s, which leaves 0.7
    // s for a tap.
    user.Invoke(kShowBox, kShowAfter, [&user] { user.ShowTreasureBox(); });
    user.Invoke(kFinished, kFinishAfter, [&user] { user.ShootTreasureBoxFinished(); });
}

void RacerTreasureShot::ShowTreasureBox() {
    ShowBox(true);
    PostShowTop(false);
}

void RacerTreasureShot::Clicked(Runner_Player& user) {
    GameObject* box = Box();
    // A tap while the box is not active does nothing, and neither does a second tap.
    if (IsShootTresaureBoxClicked || !box || !box->activeSelf()) return;
    user.CancelInvoke(kFinished);
    IsShootTresaureBoxClicked = true;
    if (CameraFollow* cam = CameraFollow::get()) {
        user.SwitchViewPoint2(cam->racingCommonViewPoint, false);
        cam->timeScale = 1.0f;
    }
    TreasureBox* tb = TreasureBox::Of(box);
    if (!tb) return;
    tb->ShowX(false);  // the mark stops where it is
    if (tb->IsLocked()) {
        if (EffectManager* fx = user.assembly.effectMgr.get()) fx->ShowTeasureBoxLocked(box->transform(), kLockedSeconds);
        tb->ShowLocked(kLockedSeconds);
    }
}

void RacerTreasureShot::Finished(Runner_Player& user) {
    // With no shot open, a call such as the one at a death must change neither the weapon, the
    // view nor the box.
    if (!IsShootTresaureBox) return;
    // A shot closed within its first 0.3 s would otherwise still show its box afterwards.
    user.CancelInvoke(kShowBox);
    user.CancelInvoke(kFinished);
    if (CameraFollow* cam = CameraFollow::get()) {
        cam->timeScale = 1.0f;
        // A race that ended meanwhile keeps its finish or death view.
        if (user.state == Runner_Player::RunnerState::RACING) user.SwitchViewPoint2(cam->racingCommonViewPoint, false);
    }
    user.ChangeWeapon(false);
    user.ChangeHand(false);
    ShowBox(false);
    PostShowTop(true);
    Clear();
}

}  // namespace kr
