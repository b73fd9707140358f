/*
 * Offers one weapon or motor for unlocking. ShowPanel picks the item and keeps its index and
 * object as a pair; UpdateObject draws it, and the unlock paths act on it. Diamonds unlock at
 * once, videos through a callback that may come after the layer has moved on. Both end in
 * ChangeObject, which equips by the stored index and reloads the scene.
 */
#include "game/screens/layer_store.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/udk.h"
#include "game/screens/page_home.h"
#include "game/screens/page_store.h"
#include "game/screens/render_car_texture.h"
#include "game/screens/rewarded_video.h"
#include "game/screens/screen_opener.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerStore);
KR_REGISTER_PRESENTER(KVL7, LayerStorePresenter);

namespace KVL7 {

using namespace kr;

void LayerStore::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::STROE);
    RequireWidgets({"txtName", "txtUnlockCoin", "txtAdsCount", "txtObjLevel", "imgObject", "imgObjLevel", "btnUnlock",
                    "btnUnlockAds", "btnClose", "btnHome"});
}

void LayerStore::UpdateObject(const StoreObject* item) {
    if (!item) return;
    // PowerLevel counts from 0, so level 0 reads "(level-1)"; the top level reads "(MAX)" instead
    // of a number.
    UpdateText("txtName",
               item->name + (item->IsPowerMax() ? std::string("(MAX)") : fmt::format("(level-{})", item->PowerLevel() + 1)));
    UpdateText("txtUnlockCoin", item->unlockDiamond);
    UpdateText("txtAdsCount", fmt::format("{}/{}", item->AdsCount(), item->unlockAds));
    if (SpritePtr icon = ItemIcon(item)) UpdateImg("imgObject", icon);
    UpdateText("txtObjLevel", item->PowerValue());
    // The bar's width is the power's share of 750: a value of 20 out of 50 gives 300.
    SetImageWidth("imgObjLevel", LEVEL_BAR_WIDTH / float(item->PowerMax()) * float(item->PowerValue()));
    // Every item of the kind owned: item 0 is shown, and nothing is left to pay for.
    const bool locked = item->IsLocked();
    // The diamond button is hidden for items that only videos unlock; the video button is offered
    // for every locked item.
    SetButtonActive("btnUnlock", locked && !UnlocksByVideoOnly(*item));
    SetButtonActive("btnUnlockAds", locked);
}

void LayerStorePresenter::ShowPanel(int data) {
    ViewPresenterMono::ShowPanel(data);
    const bool motors = data != 0;
    // ChangeObject equips by this index, not by the object, so the two must always be set
    // together.
    currentShowIndex = motors ? MotorData::FirstShowIndex() : WeaponData::FirstShowIndex();
    currentObject = motors ? MotorData::GetMotor(currentShowIndex) : WeaponData::GetWeapon(currentShowIndex);
    if (LayerStore* view = typedView()) view->UpdateObject(currentObject);
}

void LayerStorePresenter::Execute(LayerStoreAction action, Object*) {
    switch (action) {
        case LayerStoreAction::btnClose:
        case LayerStoreAction::btnHome: Close(); break;
        case LayerStoreAction::btnUnlock: Unlock(); break;
        case LayerStoreAction::btnUnlockAds: UnlockAds(); break;
    }
}

void LayerStorePresenter::Close() {
    HidePanel();
    if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
}

void LayerStorePresenter::Unlock() {
    const StoreObject* item = currentObject;
    if (!item || !item->IsLocked() || UnlocksByVideoOnly(*item)) return;
    // Having exactly the price is enough: with a price of 50, 49 diamonds open the free-diamond
    // layer and 50 go on to the unlock.
    if (GameSettings::CountDiamond() < item->unlockDiamond) {
        OpenScreen("KVL7.LayerDiamondPresenter", -1, "LayerStore", "the free-diamond layer");
        return;
    }
    if (item->UnlockByDiamond()) ChangeObject();
}

void LayerStorePresenter::UnlockAds() {
    const StoreObject* item = currentObject;
    if (!item || !item->IsLocked() || !VideoReadyOrToast(VIDEO_PAGE)) return;
    Handle<LayerStorePresenter> self(this);
    UDK::showVideo(
        VIDEO_PAGE,
        [item, self](const std::string&) {
            // Runs before the layer is checked, so a watched video counts even if the layer is
            // gone.
            const bool unlocked = item->UnlockByAds();
            LayerStorePresenter* layer = self.get();
            // The layer may show another item by now, and ChangeObject would then equip that one.
            if (!layer || layer->currentObject != item) return;
            // While the item stays locked, the redraw brings the video count up to date, for
            // example from 1/3 to 2/3.
            if (unlocked)
                layer->ChangeObject();
            else if (LayerStore* view = layer->typedView())
                view->UpdateObject(item);
        },
        {});
}

void LayerStorePresenter::ChangeObject() {
    if (!currentObject) return;
    if (currentObject->objType == StoreObject::ObjectType::MOTOR)
        MotorData::SetCurrentMotorIndex(currentShowIndex);
    else
        WeaponData::SetCurrentWeaponIndex(currentShowIndex);
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->name());
}

}  // namespace KVL7
