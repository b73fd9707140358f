/*
 * Fills the home page with the level, the progress and the current weapon and motor, and turns its
 * button presses into actions. PageHome only draws: each half of the page is one call of
 * UpdateItemInfo with its own set of widget names. PageHomePresenter::Execute routes a press to
 * the race, another screen, the garage scene or an upgrade. An upgrade changes the store item
 * first and then has the view redraw that half from it.
 */
#include "game/screens/page_home.h"

#include "engine/core/log.h"
#include "game/data/game_settings.h"
#include "game/data/level_data.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/udk.h"
#include "game/race/run_manager.h"
#include "game/screens/layer_setting.h"
#include "game/screens/page_store.h"
#include "game/screens/render_car_texture.h"
#include "game/screens/screen_opener.h"
#include "game/ui/img_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, PageHome);
KR_REGISTER_PRESENTER(KVL7, PageHomePresenter);

namespace KVL7 {

using namespace kr;

// Filled by position, so the strings must follow the field order of ItemNames; two swapped names
// would still compile and write to the wrong widget.
const PageHome::ItemNames PageHome::WEAPON{"txtWeaponLevel",   "txtUpgradeWeapon", "txtWeaponCoin",     "imgWeapon",
                                           "moduleWeaponCoin", "moduleWeaponAds",  "moduleWeaponChange"};
const PageHome::ItemNames PageHome::MOTOR{"txtMotorLevel",   "txtUpgradeMotor", "txtMotorCoin",     "imgMotor",
                                          "moduleMotorCoin", "moduleMotorAds",  "moduleMotorChange"};

namespace {
constexpr const char* kNoVideo = "Intenet lost! try later again!";
constexpr int kLevelsPerBlock = 10;

void PlayUpgradeEffect() {
    if (RunManager* rm = RunManager::get())
        if (Runner_Player* user = rm->UserPlayer.get()) user->PlayEfxUpgrade();
}
}  // namespace

void PageHome::InitPanel() {
    ViewMono::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::ROOT);
}

void PageHome::ShowPanel() {
    ViewMono::ShowPanel();
    UpdateWeaponInfo();
    UpdateMotorInfo();
    const int index = LevelData::CurrentIndex();
    UpdateText("txtLevel", index + 1);
    // The +1 counts the current level as part of the bar: index 0 gives 0.1, index 9 a full 1.0,
    // and index 10 starts the next block at 0.1 while the text says 11.
    SetImageAmount("imgLevelProgress", float(index % kLevelsPerBlock + 1) / kLevelsPerBlock);
}

void PageHome::UpdateWeaponInfo() { UpdateItemInfo(WeaponData::CurrentWeapon(), WEAPON); }
void PageHome::UpdateMotorInfo() { UpdateItemInfo(MotorData::CurrentMotor(), MOTOR); }

// Every path past the null check sets all three modules, because they keep their state from the
// last call: change at full power, coins when the price is covered, ads when it is not.
void PageHome::UpdateItemInfo(const StoreObject* item, const ItemNames& n) {
    if (!item) return;
    // A null icon leaves the picture as it was. The first ItemIcon call may draw the icons of the
    // whole catalogue, so it can take far longer than later ones.
    if (SpritePtr icon = ItemIcon(item)) UpdateImg(n.icon, icon);
    if (item->IsPowerMax()) {
        UpdateText(n.level, "MAX");
        SetTextActive(n.upgrade, false);
        SetModuleActive(n.moduleCoin, false);
        SetModuleActive(n.moduleAds, false);
        SetModuleActive(n.moduleChange, true);
        return;
    }
    UpdateText(n.level, fmt::format("LV.{}", item->PowerLevel() + 1));
    SetTextActive(n.upgrade, true);
    SetModuleActive(n.moduleChange, false);
    // Coins equal to the price are enough: with 200 coins a price of 200 shows the coin module, a
    // price of 201 the ads module.
    const bool short_ = GameSettings::CountCoin() < item->UpgradeCoin();
    if (!short_) UpdateText(n.coin, item->UpgradeCoin());
    SetModuleActive(n.moduleCoin, !short_);
    SetModuleActive(n.moduleAds, short_);
}

void PageHomePresenter::Execute(PageHomeAction action, Object*) {
    switch (action) {
        case PageHomeAction::btnStartGame: StartGame(); break;
        case PageHomeAction::btnSetting:
            if (LayerSettingPresenter* settings = LayerSettingPresenter::Instance()) {
                HidePanel();
                settings->ShowPanel();
            }
            break;
        case PageHomeAction::btnChallenge: Open("KVL7.LayerChallengePresenter", "the challenge layer"); break;
        case PageHomeAction::btnNationalDay: Open("KVL7.LayerNationalDayPresenter", "the exchange layer"); break;
        case PageHomeAction::btnMission: Open("KVL7.LayerMissionPresenter", "the mission layer"); break;
        case PageHomeAction::btnSign: Open("KVL7.LayerDailyPresenter", "the sign-in layer"); break;
        case PageHomeAction::btnArms: PageStorePresenter::ShowStore(PageStorePresenter::StoreType::WEAPON); break;
        case PageHomeAction::btnMotor: PageStorePresenter::ShowStore(PageStorePresenter::StoreType::MOTOR); break;
        case PageHomeAction::btnUpgradeWeapon: UpgradeWeapon(); break;
        case PageHomeAction::btnUpgradeMotor: UpgradeMotor(); break;
        // Free diamonds open over the page, which stays as it is.
        case PageHomeAction::btnDiamond:
            OpenScreen("KVL7.LayerDiamondPresenter", -1, "PageHome", "the free-diamond layer");
            break;
    }
}

void PageHomePresenter::StartGame() {
    RunManager* rm = RunManager::get();
    // Checked before anything is hidden, so a scene without a race keeps its home page.
    if (!rm) {
        Log::Error("PageHome: no race in this scene to start");
        return;
    }
    rm->StartRunning();
    HidePanel();
    OpenScreen("KVL7.LayerRacingPresenter", -1, "PageHome", "the racing layer");
}

void PageHomePresenter::UpgradeWeapon() { Upgrade(WeaponData::CurrentWeapon(), true); }
void PageHomePresenter::UpgradeMotor() { Upgrade(MotorData::CurrentMotor(), false); }

void PageHomePresenter::Upgrade(const StoreObject* item, bool weapon) {
    if (!item) return;
    PageHome* view = typedView();
    // Captures the flag by value, since the video callback keeps a copy that may run after this
    // method has returned.
    auto refresh = [weapon](PageHome& v) { weapon ? v.UpdateWeaponInfo() : v.UpdateMotorInfo(); };
    // At full power the button leads to the store layer instead. The data passed is 0 for weapons
    // and 1 for motors, the reverse of PageStorePresenter::StoreType, so the two must not be
    // mixed.
    if (item->IsPowerMax()) {
        // The store layer offers the first item of the kind still locked.
        Open("KVL7.LayerStorePresenter", "the store layer", weapon ? 0 : 1);
        return;
    }
    if (item->UpgradeByCoin()) {
        PlayUpgradeEffect();
    } else if (UDK::hasVideo(VIDEO_PAGE)) {
        // The video may end after the page was left: the page is refreshed only if still there.
        Handle<PageHome> page(view);
        UDK::showVideo(
            VIDEO_PAGE,
            [item, page, refresh](const std::string&) {
                item->UpgradeNow();
                PlayUpgradeEffect();
                if (PageHome* v = page.get()) refresh(*v);
            },
            {});
    } else {
        ImgToast::CreateToast(kNoVideo, 1.5f, 0.5f);
    }
    if (view) refresh(*view);
}

void PageHomePresenter::Open(const std::string& presenter, const char* what, int data) {
    // Asked before hiding, since hiding first would leave the user with no page when the screen
    // does not exist.
    if (!HasScreen(presenter)) {
        Log::Info("PageHome: {} is not in the game yet", what);
        return;
    }
    HidePanel();
    OpenScreen(presenter, data, "PageHome", what);
}

}  // namespace KVL7
