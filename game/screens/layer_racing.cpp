/*
 * Draws the overlay of a running race and opens the result layer when it ends. Two paths feed the
 * view: bus messages switch marks, pop-ups and the mission text, while Update polls the run
 * manager for progress, blood and standing and moves the marks that are on. InitPanel has to come
 * first, since it resolves the image handles and registers the handlers; ShowPanel then resets the
 * overlay for the level type. The presenter listens for the game-over message itself, keeps the
 * outcome and acts on it after a delay.
 */
#include "game/screens/layer_racing.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ai/runner_ai.h"
#include "game/camera_fx/camera_follow.h"
#include "game/data/level_data.h"
#include "game/data/store_object.h"
#include "game/race/boss_health.h"
#include "game/race/level_result.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"
#include "game/race/treasure_box.h"
#include "game/core/runner_const.h"
#include "game/rider/weapon_manager.h"
#include "game/screens/layer_result_challenge.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"
#include "game/screens/race_beats.h"
#include "game/ui/atlas/common_atlas.h"
#include "game/core/mvc_msg_controller.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/widget_power.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerRacing);
KR_REGISTER_PRESENTER(KVL7, LayerRacingPresenter);

namespace KVL7 {

using namespace kr;
using FieldType = Runner_Player::FieldType;

namespace {

// These strings are the keys of delayed calls. Invoke and CancelInvoke must be given the same one,
// or a pending call is not found and still fires.
constexpr const char* kHideAiInfo = "HideAiBloodInformation";
constexpr const char* kHideKill = "HideKillInfoImage";
constexpr const char* kHideDiamond = "HideTreasureBoxImageDiamond";
constexpr const char* kResult = "ShowResult";
constexpr const char* kPausePresenter = "KVL7.LayerPausePresenter";
constexpr const char* kWidgetPower = "UI/Parts/WidgetPower";
// The ring sits this far above the user's aim point; the diamond mark one unit to its right.
constexpr float kCoolRingHeight = 0.8f;
constexpr float kDiamondMarkRight = 1.0f;

// Null when there is no run manager or it has no user racer, so callers check before use.
Runner_Player* User() {
    RunManager* rm = RunManager::get();
    return rm ? rm->UserPlayer.get() : nullptr;
}

std::string AtlasSprite(const std::string& name) { return std::string(CommonAtlas::PATH) + ":" + name; }

// Gives null for a missing key as well as for an entry whose object is gone. It looks up with
// find, so a wrong name adds nothing to the map.
template <typename T>
T* Find(const ViewMonoBase& v, const std::map<std::string, Handle<T>>& map, const char* key) {
    (void)v;
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

void ReloadActiveScene() {
    // With no active scene the main scene is loaded instead.
    Scene* scene = SceneManager::GetActiveScene();
    SceneManager::LoadScene(scene ? scene->name() : std::string(RunnerConst::SCENE_MAIN));
}

// --- view ----------------------------------------------------------------------------

void LayerRacing::VisitFields(FieldVisitor& f) {
    ScreenView::VisitFields(f);
    f.Field("prefabWidgetPower", prefabWidgetPower);
}

void LayerRacing::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::RACE);
    RequireWidgets({"imgAim", "imgCool", "imgRefresh", "imgDiamond", "imgBossBlood", "imgLevelProgress",
                    "imgDiamondProgress", "imgBlood", "txtBlood", "txtPosition", "txtLevel", "txtMission", "txtAIName",
                    "imgMask", "imgMission", "imgKill", "imgKillCount", "imgAIInfo", "imgAIBlood", "imgAIKilled",
                    "moduleProgress", "moduleBoss", "moduleDiamond", "moduleBlood", "moduleMission", "PartTop",
                    "btnPause"});
    // Looked up once and kept as handles, because Update needs most of these on each pass; each
    // use still checks for null.
    imageX = Find(*this, mImgDict, "imgAim");
    imageCool = Find(*this, mImgDict, "imgCool");
    imageCoolRefresh = Find(*this, mImgDict, "imgRefresh");
    imageDiamond = Find(*this, mImgDict, "imgDiamond");
    imgBossBlood = Find(*this, mImgDict, "imgBossBlood");
    imgLevelProgress = Find(*this, mImgDict, "imgLevelProgress");
    imgDiamondProgress = Find(*this, mImgDict, "imgDiamondProgress");
    imgBlood = Find(*this, mImgDict, "imgBlood");
    txtBlood = Find(*this, mTextDict, "txtBlood");
    txtPosition = Find(*this, mTextDict, "txtPosition");
    // A template that is already set wins over the built-in path.
    if (!prefabWidgetPower) prefabWidgetPower = Resources::Load(kWidgetPower);
    RegisterEvents();
    // Checked first, so a second InitPanel does not add a second RaceBeats.
    if (!GetComponent<RaceBeats>()) gameObject()->AddComponent<RaceBeats>();
}

// Connects the view to the message bus once. With no bus the flag stays false, so a later call can
// still register.
void LayerRacing::RegisterEvents() {
    MVCMsgController* bus = MVCMsgController::Instance();
    if (!bus || mRegistered) return;
    mRegistered = true;
    // The handlers hold a handle rather than the raw pointer, since the bus may still call them
    // after the view is gone.
    Handle<LayerRacing> self(this);
    // Turns a member function taking a bool into a bus handler. The pointer form of any_cast gives
    // null on another payload type, so such a message is ignored instead of throwing.
    auto onBool = [self](void (LayerRacing::*fn)(bool)) {
        return [self, fn](const std::any& v) {
            LayerRacing* view = self.get();
            const bool* flag = std::any_cast<bool>(&v);
            if (view && flag) (view->*fn)(*flag);
        };
    };
    bus->RegisterEvent(EventID::RACING_SHOW_TOP, MVCMsgController::ObjEventHandler(onBool(&LayerRacing::ShowRacingPartTop)), true);
    bus->RegisterEvent(EventID::RACING_SHOW_AIM, MVCMsgController::ObjEventHandler(onBool(&LayerRacing::ShowTreasureBoxAimX)), true);
    bus->RegisterEvent(EventID::RACING_WEAPON_COOL, MVCMsgController::ObjEventHandler(onBool(&LayerRacing::ShowWeaponCoolImage)), true);
    bus->RegisterEvent(EventID::RACING_BOX_SHOOTED,
                       MVCMsgController::ObjEventHandler(onBool(&LayerRacing::ShowTreasureBoxImageDiamond)), true);
    // The payload is the type of the counter that changed, not its value; the view reads the value
    // from the user.
    bus->RegisterEvent(
        EventID::RACING_UPDATE_MISSION,
        MVCMsgController::ObjEventHandler([self](const std::any& v) {
            LayerRacing* view = self.get();
            const FieldType* type = std::any_cast<FieldType>(&v);
            if (view && type) view->OnMissionValueChanged(*type);
        }),
        true);
    bus->RegisterEvent(
        EventID::RACING_UPDATE_AI,
        MVCMsgController::ObjEventHandler([self](const std::any& v) {
            LayerRacing* view = self.get();
            // The AI racer comes as itself or as the racer it is.
            Runner_Player* ai = nullptr;
            // any_cast matches the exact stored type and does not convert a derived pointer to its
            // base, so both pointer types are tried in turn.
            if (Runner_AI* const* a = std::any_cast<Runner_AI*>(&v)) ai = *a;
            else if (Runner_Player* const* p = std::any_cast<Runner_Player*>(&v)) ai = *p;
            if (view && ai) view->ShowAiBloodInformation(ai);
        }),
        true);
}

void LayerRacing::OnDestroy() { ScreenView::OnDestroy(); }

void LayerRacing::ShowPanel() {
    ViewMonoBase::ShowPanel();
    RunManager* rm = RunManager::get();
    const bool challenge = RunManager::IsChallengeLevel();
    // Level indices count from 0 and the label from 1: index 4 shows as 5. A challenge level shows
    // its step instead of the progression level.
    UpdateText("txtLevel", (challenge ? LevelData::ChallengeIndex() : LevelData::CurrentIndex()) + 1);
    ShowRacingPartTop(true);
    SetModuleActive("moduleProgress", RunManager::IsNormalLevel());
    SetModuleActive("moduleBoss", RunManager::IsBossLevel());
    SetModuleActive("moduleDiamond", RunManager::IsDiamondLevel());
    SetModuleActive("moduleBlood", !RunManager::IsDiamondLevel());
    SetModuleActive("moduleMission", rm && rm->missionType != FieldType::NON);
    UpdateImg("imgMission", AtlasSprite(GetMissionImage()));
    if (RunManager::IsDiamondLevel() && rm) {
        // The target has to be set before the next call, which prints it: with 12 barriers on the
        // road, no diamonds yet and a DIAMOND mission, the text becomes "0/12".
        if (Runner_SceneManager* road = Runner_SceneManager::get()) rm->missionCount = road->TotalBarriersCount();
        OnMissionValueChanged(FieldType::DIAMOND);
    }
    // Drops timers left from an earlier showing before hiding their pop-ups directly; a leftover
    // timer could otherwise close a new pop-up too early.
    CancelInvoke(kHideAiInfo);
    CancelInvoke(kHideKill);
    HideAiBloodInformation();
    HideKillInfoImage();
    if (ui::Image* x = imageX.get()) x->gameObject()->SetActive(false);
    if (ui::Image* c = imageCool.get()) c->gameObject()->SetActive(false);
    if (ui::Image* d = imageDiamond.get()) d->gameObject()->SetActive(false);
    // -1 means nothing shown yet, so the next Update writes blood and standing again even if they
    // equal the values of the last race.
    mShownBlood = -1;
    mShownStanding = -1;
}

// Shows a fraction as the width of the bar. The amount is held to 0..1: 0.25 gives 480 * 0.25 =
// 120 units, and 1.3 gives the full 480.
void LayerRacing::UpdateRacingProgress(ui::Image* bar, float amount) {
    if (!bar) return;
    ui::RectTransform* rt = ui::EnsureRectTransform(bar->gameObject());
    const float width = BAR_WIDTH * std::clamp(amount, 0.0f, 1.0f);
    // Writes only a changed width, so a bar that stands still is left alone.
    if (rt->sizeDelta.x != width) rt->sizeDelta.x = width;
}

// Goes from world to screen point, then to a position within the parent rectangle. The image must
// not be null; callers check that.
void LayerRacing::PlaceAt(ui::Image* image, const Vec3& world) {
    Camera* cam = Camera::main();
    Transform* parent = image->transform()->parent();
    ui::RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    // Without a camera or a parent rectangle the image stays where it was.
    if (!cam || !parentRect) return;
    const Vec3 screen = cam->WorldToScreenPoint(world);
    ui::RectTransform* rt = ui::EnsureRectTransform(image->gameObject());
    // Sets the anchor before the position, so whatever anchor the layout gave the image does not
    // shift the result.
    rt->SetAnchor({0, 0});
    rt->anchoredPosition = parentRect->ScreenToChildAnchored({screen.x, screen.y});
}

void LayerRacing::Update() {
    // Nothing is polled while the overlay is hidden. Later steps rely on the run manager, the user
    // and the level all being there, so it also stops if one is missing.
    if (!IsVisible()) return;
    RunManager* rm = RunManager::get();
    Runner_Player* user = rm ? rm->UserPlayer.get() : nullptr;
    if (!rm || !user || !rm->level) return;
    const float z = user->transform()->position().z;
    // A length of 0 or less becomes 1 to keep the division valid. At z 250 on a level 1000 long
    // the bar gets 0.25.
    const float length = rm->level->length > 0 ? rm->level->length : 1.0f;
    if (RunManager::IsNormalLevel()) {
        UpdateRacingProgress(imgLevelProgress.get(), z / length);
    } else if (RunManager::IsDiamondLevel()) {
        UpdateRacingProgress(imgDiamondProgress.get(), z / length);
    } else if (RunManager::IsBossLevel()) {
        // The boss's blood shows once a boss that reports it is in the scene.
        GameObject* boss = rm->Boss.get();
        // Blood is measured against a fixed base rather than the boss's own starting value; until
        // a boss with BossHealth exists the bar is left as it is.
        if (const BossHealth* health = boss ? boss->GetComponent<BossHealth>() : nullptr)
            UpdateRacingProgress(imgBossBlood.get(), float(health->BossBlood()) / float(RunnerConst::BOSS_BLOOD_BASE));
    }

    // Compares with the value last shown, so text and bar are rebuilt only when the blood changes.
    if (user->blood != mShownBlood) {
        mShownBlood = user->blood;
        if (ui::Text* t = txtBlood.get()) t->text = std::to_string(user->blood);
        // 30 blood out of a saved 120 fills 0.25 of the bar. A saved value of 0 gives an empty bar
        // instead of a division by zero.
        if (ui::Image* b = imgBlood.get())
            b->setFillAmount(user->savedBlood > 0 ? std::clamp(float(user->blood) / float(user->savedBlood), 0.0f, 1.0f) : 0.0f);
    }
    if (user->Standing != mShownStanding) {
        mShownStanding = user->Standing;
        if (ui::Text* t = txtPosition.get()) t->text = user->StandingStr();
    }

    // The mark is placed anew on each pass, since both camera and box can move on the screen. With
    // no aim point it stays at its last place.
    if (ui::Image* x = imageX.get(); x && x->gameObject()->activeSelf()) {
        if (Transform* mark = TreasureBox::AimOf(rm->TBox.get())) PlaceAt(x, mark->position());
    }
    // May be null. The ring then keeps its place but goes on filling, and the diamond mark does
    // not move.
    Transform* aim = user->playerAim.get();
    if (ui::Image* ring = imageCool.get(); ring && ring->gameObject()->activeSelf()) {
        WeaponManager* wm = user->RiderWeaponManager();
        const StoreObject* weapon = user->RiderWeapon();
        // A missing weapon manager counts as no cool-down left, which switches the ring off below.
        const float remaining = wm ? wm->currentCoolTime() : 0.0f;
        if (remaining <= 0.0f) {
            ring->gameObject()->SetActive(false);
        } else {
            if (aim) PlaceAt(ring, aim->position() + Vec3(0, kCoolRingHeight, 0));
            // A missing weapon or a cool-down time of 0 is replaced by 1, so the division holds.
            // With 0.5 seconds left of 2 the fill is 1 - 0.25 = 0.75, so the ring fills up as the
            // weapon gets ready.
            const float cool = weapon && weapon->coolTime > 0 ? weapon->coolTime : 1.0f;
            if (ui::Image* fill = imageCoolRefresh.get()) fill->setFillAmount(std::clamp(1.0f - remaining / cool, 0.0f, 1.0f));
        }
    }
    if (ui::Image* d = imageDiamond.get(); d && d->gameObject()->activeSelf() && aim)
        PlaceAt(d, aim->position() + Vec3(kDiamondMarkRight, 0, 0));
}

void LayerRacing::ShowRacingPartTop(bool show) { SetPartActive("PartTop", show); }

void LayerRacing::ShowTreasureBoxAimX(bool show) {
    ui::Image* x = imageX.get();
    if (!x) return;
    x->gameObject()->SetActive(show);
    if (!show) return;
    RunManager* rm = RunManager::get();
    // Placed at once, so the mark does not appear at its old spot until the next Update.
    if (Transform* mark = rm ? TreasureBox::AimOf(rm->TBox.get()) : nullptr) PlaceAt(x, mark->position());
}

// Only switches the ring. Update places and fills it, and turns it off once no cool-down remains,
// so no message is needed to end it.
void LayerRacing::ShowWeaponCoolImage(bool show) {
    if (ui::Image* ring = imageCool.get()) ring->gameObject()->SetActive(show);
}

std::string LayerRacing::MissionSprite(FieldType type) {
    switch (type) {
        case FieldType::KILL: return "game_mission_1";
        case FieldType::JUMP: return "game_mission_2";
        case FieldType::ACC: return "game_mission_3";
        case FieldType::DIAMOND: return "game_mission_4";
        case FieldType::BOX: return "game_mission_5";
        case FieldType::BARRIER: return "game_mission_6";
        default: return "game_mission_1";
    }
}

// Without a run manager the type falls back to NON, which gives the default sprite.
std::string LayerRacing::GetMissionImage() const {
    RunManager* rm = RunManager::get();
    return MissionSprite(rm ? rm->missionType : FieldType::NON);
}

int LayerRacing::MissionValue(const Runner_Player& user, FieldType type) {
    switch (type) {
        case FieldType::KILL: return user.kills;
        case FieldType::JUMP: return user.jumps;
        case FieldType::ACC: return user.accs;
        case FieldType::DIAMOND: return user.daimonds;
        case FieldType::BOX: return user.boxs;
        case FieldType::BARRIER: return user.barriers;
        default: return 0;
    }
}

// Reacts to one changed counter. A kill brings up the kill pop-up on any level, while the mission
// text changes only if the counter is the one this level asks for.
void LayerRacing::OnMissionValueChanged(FieldType type) {
    Runner_Player* user = User();
    RunManager* rm = RunManager::get();
    if (!user || !rm) return;
    const int value = MissionValue(*user, type);
    if (type == FieldType::KILL) {
        // Keeps the sprite number within 1 and MAX_KILL_COUNT: 0 kills would name "game_x0", and a
        // count over the maximum stays on the highest sprite.
        const int shown = std::clamp(value, 1, CommonAtlas::MAX_KILL_COUNT);
        SetImageActive("imgKill", true);
        UpdateImg("imgKillCount", AtlasSprite("game_x" + std::to_string(shown)));
        // Restarts the time on each kill. A second kill 1.5 seconds after the first keeps the
        // pop-up until 3.5 seconds, where the old timer would have closed it at 2.
        CancelInvoke(kHideKill);
        Handle<LayerRacing> self(this);
        Invoke(kHideKill, POPUP_TIME, [self] {
            if (LayerRacing* v = self.get()) v->HideKillInfoImage();
        });
    }
    if (type == rm->missionType) UpdateText("txtMission", fmt::format("{0}/{1}", value, rm->missionCount));
}

// Shows name and blood of the racer just hit, then floats the user's power over that racer. The
// racer must not be null; the bus handler checks it.
void LayerRacing::ShowAiBloodInformation(Runner_Player* ai) {
    // A new hit restarts the display time, also when it is on another racer.
    CancelInvoke(kHideAiInfo);
    SetImageActive("imgAIInfo", true);
    UpdateText("txtAIName", ai->gameObject()->name());
    SetImageAmount("imgAIBlood", ai->savedBlood > 0 ? std::clamp(float(ai->blood) / float(ai->savedBlood), 0.0f, 1.0f) : 0.0f);
    // Set on each call both ways, so the killed mark of one racer does not stay on for the next.
    SetImageActive("imgAIKilled", ai->blood <= 0);
    Handle<LayerRacing> self(this);
    Invoke(kHideAiInfo, POPUP_TIME, [self] {
        if (LayerRacing* v = self.get()) v->HideAiBloodInformation();
    });
    GameObject* widgetTemplate = prefabWidgetPower.get();
    Runner_Player* user = User();
    // Only the floating number depends on these two; the information panel is already up and
    // timed.
    if (!widgetTemplate || !user) return;
    GameObject* widget = Instantiate(widgetTemplate, viewObject()->transform());
    // The number follows the racer's aim point, or the racer itself when there is none.
    if (WidgetPower* power = widget->GetComponent<WidgetPower>()) power->Setup(ai->playerAim ? ai->playerAim.get() : ai->transform(), user->Power());
}

void LayerRacing::HideAiBloodInformation() { SetImageActive("imgAIInfo", false); }
void LayerRacing::HideKillInfoImage() { SetImageActive("imgKill", false); }

void LayerRacing::ShowTreasureBoxImageDiamond(bool show) {
    if (ui::Image* d = imageDiamond.get()) d->gameObject()->SetActive(show);
    // A second box shot within the time replaces the pending hide, so the mark stays a full second
    // after the last shot.
    CancelInvoke(kHideDiamond);
    Handle<LayerRacing> self(this);
    Invoke(kHideDiamond, DIAMOND_MARK_TIME, [self] {
        if (LayerRacing* v = self.get()) v->HideTreasureBoxImageDiamond();
    });
}

void LayerRacing::HideTreasureBoxImageDiamond() {
    if (ui::Image* d = imageDiamond.get()) d->gameObject()->SetActive(false);
}

void LayerRacing::ShowMask() {
    SetButtonActive("btnPause", false);
    SetImageActive("imgMask", true);
}

// --- presenter -----------------------------------------------------------------------

void LayerRacingPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    MVCMsgController* bus = MVCMsgController::Instance();
    // One registration per presenter; a second one would handle each game-over message twice.
    if (!bus || mRegistered) return;
    mRegistered = true;
    Handle<LayerRacingPresenter> self(this);
    bus->RegisterEvent(
        EventID::GAME_OVER,
        MVCMsgController::ObjEventHandler([self](const std::any& v) {
            LayerRacingPresenter* p = self.get();
            // The payload is itself a pointer, so the cast gives a pointer to it. Both levels are
            // checked: the first is null for another payload type, the second for an empty result.
            LevelResult* const* result = std::any_cast<LevelResult*>(&v);
            if (!p || !result || !*result) return;
            // Copies the flag now, because the result object need not live through the delay.
            p->mSuccess = (*result)->success;
            // A repeated message within the delay starts the wait again, so one result layer
            // opens, with the latest outcome.
            p->CancelInvoke(kResult);
            p->Invoke(kResult, RESULT_DELAY, [self] {
                if (LayerRacingPresenter* q = self.get()) q->mSuccess ? q->ShowSuccess() : q->ShowFailed();
            });
        }),
        true);
}

void LayerRacingPresenter::OnDestroy() { ViewPresenterMono::OnDestroy(); }

void LayerRacingPresenter::Execute(LayerRacingAction action, Object*) {
    switch (action) {
        case LayerRacingAction::btnPause: {
            const PresenterClass* pause = PresenterRegistry::Find(kPausePresenter);
            PresenterBase* layer = pause ? pause->instance() : nullptr;
            // Checked before the overlay is hidden, so a missing pause layer leaves the race with
            // its overlay on screen.
            if (!layer) {
                Log::Info("racing HUD: the pause layer is not part of this build");
                return;
            }
            // The overlay goes first; continuing from the pause layer opens it again by its
            // presenter name.
            HidePanel();
            layer->ShowPanel();
            break;
        }
        case LayerRacingAction::btnContinue:
        case LayerRacingAction::btnContinueFailed: ReloadActiveScene(); break;
        case LayerRacingAction::btnReward:
        case LayerRacingAction::btnAds: break;
    }
}

void LayerRacingPresenter::ShowSuccess() { ShowResult(true); }
void LayerRacingPresenter::ShowFailed() { ShowResult(false); }

void LayerRacingPresenter::ShowResult(bool success) {
    // Only a loss stops the camera's time and removes the road chunks; after a win the scene
    // behind the result layer stays as it is.
    if (!success) {
        if (CameraFollow* cam = CameraFollow::get()) cam->timeScale = 0.0f;
        if (Runner_SceneManager* road = Runner_SceneManager::get()) road->ClearChunks();
    }
    PresenterBase* layer = nullptr;
    // Challenge levels have their own pair of layers; normal, boss and diamond levels share the
    // other pair. The casts give both arms of each choice the common base type that the operator
    // needs.
    if (RunManager::IsChallengeLevel()) {
        layer = success ? static_cast<PresenterBase*>(LayerResultChallengeSuccessPresenter::Instance())
                        : static_cast<PresenterBase*>(LayerResultChallengeFailedPresenter::Instance());
    } else {
        layer = success ? static_cast<PresenterBase*>(LayerResultNormalSuccessPresenter::Instance())
                        : static_cast<PresenterBase*>(LayerResultNormalFailedPresenter::Instance());
    }
    // Instance() may give null, in which case no layer opens.
    if (layer) layer->ShowPanel();
}

}  // namespace KVL7
