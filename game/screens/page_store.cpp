/*
 * Runs the garage scene: browses one catalogue, weapons or motors, and lets the shown item be
 * unlocked, upgraded or taken into the race. ShowStore puts the kind in the static objType and
 * loads the scene; ShowPanel there picks the starting index, and CreateObject puts the model on
 * the stand and redraws the page. objIndex, objMax and currentObject must describe the same
 * catalogue, so objType must not change while the page is open. The unlock and upgrade handlers
 * check the item's state, change it, then redraw through UpdateObject, which derives the action
 * buttons from the item.
 */
#include "game/screens/page_store.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/data/game_settings.h"
#include "game/data/general_management.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/udk.h"
#include "game/screens/rewarded_video.h"
#include "game/screens/screen_opener.h"
#include "game/screens/store_manager.h"

KR_REGISTER_COMPONENT_IN(KVL7, PageStore);
KR_REGISTER_PRESENTER(KVL7, PageStorePresenter);

namespace KVL7 {

using namespace kr;

PageStorePresenter::StoreType PageStorePresenter::objType = PageStorePresenter::StoreType::WEAPON;

// Matched by the item's name, so renaming one of these in the data drops it from the rule.
// UpdateObject uses it to hide the diamond button and Unlock to refuse the purchase; both must
// agree.
bool UnlocksByVideoOnly(const StoreObject& item) {
    return item.name == "Eagle" || item.name == "Conqueror" || item.name == "Gnu" || item.name == "Dragon";
}

namespace {

bool Weapons() { return PageStorePresenter::objType == PageStorePresenter::StoreType::WEAPON; }

void RefreshTitlebar() {
    if (MVCMsgController* bus = MVCMsgController::Instance()) bus->SendMsg(EventID::KVL7_UPDATE_HOME_TOP);
}

}  // namespace

// ---- the view ------------------------------------------------------------------------

void PageStore::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::ROOT);
    RequireWidgets({"imgAttri", "imgObjAttri", "txtObjAttri", "txtName", "txtLevel", "txtObjClass", "txtObjLevel",
                    "txtUnlockCoin", "txtAdsCount", "txtUpgradeCoin", "imgObjLevel", "btnHome", "btnPrev", "btnNext",
                    "btnUnlock", "btnUnlockAds", "btnUpgrade", "btnUpgradeAds", "btnPlay"});
    imageAttri = GetImage("imgAttri");
    imageObjAttri = GetImage("imgObjAttri");
}

void PageStore::UpdateObject(const StoreObject* item) {
    if (!item) return;
    const bool motor = item->objType == StoreObject::ObjectType::MOTOR;
    UpdateText("txtName", item->name);
    UpdateText("txtLevel", item->IsPowerMax() ? std::string("(MAX)") : fmt::format("(level-{})", item->PowerLevel() + 1));

    // An attr1 of 0 hides the badge, 2 picks BG01 and 1 picks BG; any other value keeps the sprite
    // already there.
    SetImageActive("imgAttri", item->attr1 != 0);
    if (ui::Image* badge = imageAttri.get()) {
        if (item->attr1 == 1 || item->attr1 == 2)
            badge->setSprite(GeneralManagement::Instance().GetStoreSprite(item->attr1 == 2 ? "img_attributes_BG01"
                                                                                            : "img_attributes_BG"));
        SetImageWidth("imgAttri", motor ? ATTRI_WIDTH_MOTOR : ATTRI_WIDTH_WEAPON);
    }
    if (ui::Image* icon = imageObjAttri.get(); icon && !item->AttributeIcon().empty())
        icon->setSprite(GeneralManagement::Instance().GetStoreSprite(item->AttributeIcon()));
    UpdateText("txtObjAttri", item->AtrributeName());

    UpdateText("txtObjClass", std::string(item->ClassName()));
    UpdateText("txtObjLevel", item->PowerValue());
    UpdateText("txtUnlockCoin", item->unlockDiamond);
    UpdateText("txtAdsCount", fmt::format("{}/{}", item->AdsCount(), item->unlockAds));
    // A share of the full width: power 40 of 100 gives 830 / 100 * 40 = 332. PowerMax must not be
    // zero.
    SetImageWidth("imgObjLevel", LEVEL_BAR_WIDTH / float(item->PowerMax()) * float(item->PowerValue()));

    // The buttons keep their state from the item shown before, so each path from here on sets all
    // five action buttons.
    if (item->IsLocked()) {
        SetButtonActive("btnUnlock", !UnlocksByVideoOnly(*item));
        SetButtonActive("btnUnlockAds", true);
        SetButtonActive("btnUpgrade", false);
        SetButtonActive("btnUpgradeAds", false);
        SetButtonActive("btnPlay", false);
        return;
    }
    SetButtonActive("btnUnlock", false);
    SetButtonActive("btnUnlockAds", false);
    if (item->IsPowerMax()) {
        SetButtonActive("btnUpgrade", false);
        SetButtonActive("btnUpgradeAds", false);
    } else {
        // Coins equal to the price offer the video here (the home page takes them).
        const bool coins = GameSettings::CountCoin() > item->UpgradeCoin();
        // Exactly one of the pair is shown: at a price of 500, 501 coins give the coin button and
        // 500 the video.
        SetButtonActive("btnUpgrade", coins);
        SetButtonActive("btnUpgradeAds", !coins);
        UpdateText("txtUpgradeCoin", item->UpgradeCoin());
    }
    SetButtonActive("btnPlay", true);
}

void PageStore::ShowPrev(bool show) { SetButtonActive("btnPrev", show); }
void PageStore::ShowNext(bool show) { SetButtonActive("btnNext", show); }

// ---- the presenter -------------------------------------------------------------------

void PageStorePresenter::ShowStore(StoreType type) {
    objType = type;
    SceneManager::LoadScene(RunnerConst::SCENE_STORE);
}

void PageStorePresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    objIndex = Weapons() ? WeaponData::FirstShowIndex() : MotorData::FirstShowIndex();
    objMax = Weapons() ? WeaponData::WeaponCount() : MotorData::MotorCount();
    CreateObject(objIndex);
}

// Callers set objIndex themselves. With no item at that index the page stays as drawn, and the
// unlock and upgrade handlers do nothing because currentObject is null. Without a StoreManager the
// texts and buttons still follow the item.
void PageStorePresenter::CreateObject(int index) {
    currentObject = Weapons() ? WeaponData::GetWeapon(index) : MotorData::GetMotor(index);
    if (!currentObject) return;
    if (StoreManager* store = StoreManager::get()) {
        if (Weapons())
            store->CreateWeapon("Weapon/View/" + currentObject->prefabName);
        else
            store->CreateMotor("Moto/View/" + currentObject->prefabName);
    }
    Refresh();
    UpdateButtonState();
}

void PageStorePresenter::UpdateButtonState() {
    PageStore* view = typedView();
    if (!view) return;
    // With 5 items, index 0 hides Prev and index 4 hides Next; an empty catalogue at index 0 hides
    // both, as 0 < -1 fails.
    view->ShowPrev(objIndex > 0);
    view->ShowNext(objIndex < objMax - 1);
}

void PageStorePresenter::Refresh() {
    if (PageStore* view = typedView()) view->UpdateObject(currentObject);
}

void PageStorePresenter::Prev() {
    if (objIndex <= 0) return;
    CreateObject(--objIndex);
}

void PageStorePresenter::Next() {
    if (objIndex >= objMax - 1) return;
    CreateObject(++objIndex);
}

// Expects an unlocked item, which holds because btnPlay is shown only for those. The choice is
// stored before the load so that it is in place when the main scene starts.
void PageStorePresenter::Play() {
    if (Weapons())
        WeaponData::SetCurrentWeaponIndex(objIndex);
    else
        MotorData::SetCurrentMotorIndex(objIndex);
    SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
}

void PageStorePresenter::GoHome() { SceneManager::LoadScene(RunnerConst::SCENE_MAIN); }

void PageStorePresenter::Execute(PageStoreAction action, Object*) {
    switch (action) {
        case PageStoreAction::btnHome: GoHome(); break;
        case PageStoreAction::btnPrev: Prev(); break;
        case PageStoreAction::btnNext: Next(); break;
        case PageStoreAction::btnUnlock: Unlock(); break;
        case PageStoreAction::btnUnlockAds: UnlockAds(); break;
        case PageStoreAction::btnUpgrade: Upgrade(); break;
        case PageStoreAction::btnUpgradeAds: UpgradeAds(); break;
        case PageStoreAction::btnPlay: Play(); break;
    }
}

void PageStorePresenter::Unlock() {
    const StoreObject* item = currentObject;
    if (!item || !item->IsLocked() || UnlocksByVideoOnly(*item)) return;
    if (GameSettings::CountDiamond() < item->unlockDiamond) {
        // The free-diamond layer opens over the page, which stays.
        OpenScreen("KVL7.LayerDiamondPresenter", -1, "PageStore", "the free-diamond layer");
        return;
    }
    if (!item->UnlockByDiamond()) return;
    Refresh();
    RefreshTitlebar();
}

void PageStorePresenter::UnlockAds() {
    const StoreObject* item = currentObject;
    // The video is asked about last, so an item that is already unlocked never gets that far.
    if (!item || !item->IsLocked() || !VideoReadyOrToast(VIDEO_PAGE)) return;
    // The video may end after the scene was left: the page is refreshed only if still there.
    Handle<PageStore> page(typedView());
    UDK::showVideo(
        VIDEO_PAGE,
        [item, page](const std::string&) {
            // Works on the captured item, not on currentObject, which belongs to a presenter that
            // may be gone. The pointer must stay valid until the video ends.
            item->UnlockByAds();
            if (PageStore* v = page.get()) v->UpdateObject(item);
        },
        {});
}

void PageStorePresenter::Upgrade() {
    const StoreObject* item = currentObject;
    // UpgradeByCoin comes last because it makes the change; the earlier tests stop it for a locked
    // or full item, and a false return skips the effect and the redraw.
    if (!item || item->IsLocked() || item->IsPowerMax() || !item->UpgradeByCoin()) return;
    if (StoreManager* store = StoreManager::get()) store->PlayExfUpgrade();
    Refresh();
}

void PageStorePresenter::UpgradeAds() {
    const StoreObject* item = currentObject;
    if (!item || item->IsLocked() || item->IsPowerMax() || !VideoReadyOrToast(VIDEO_PAGE)) return;
    Handle<PageStore> page(typedView());
    UDK::showVideo(
        VIDEO_PAGE,
        [item, page](const std::string&) {
            // The store is looked up when the video ends, since the scene may have been left by
            // then; the upgrade is given either way. The redraw follows UpgradeNow so that it
            // shows the new level.
            if (StoreManager* store = StoreManager::get()) store->PlayExfUpgrade();
            item->UpgradeNow();
            if (PageStore* v = page.get()) v->UpdateObject(item);
        },
        {});
}

}  // namespace KVL7
