#pragma once
// The store layer, over the race scene: offered when the current weapon or motor is at its
// top level, it shows the first item of that kind still locked, with its icon and power,
// and unlocks it for diamonds or videos. An unlock equips the item and reloads the scene.
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class StoreObject;
}

namespace KVL7 {

KR_ACTIONS(LayerStoreAction, btnClose, btnHome, btnUnlock, btnUnlockAds)

class LayerStorePresenter;
class LayerStore final : public ScreenView<LayerStorePresenter, LayerStoreAction> {
    KR_VIEW(KVL7, LayerStore)

public:
    static constexpr float LEVEL_BAR_WIDTH = 750.0f;

    void InitPanel() override;
    void UpdateObject(const kr::StoreObject* item);
};

class LayerStorePresenter final : public kr::ViewPresenterMono<LayerStorePresenter, LayerStore, LayerStoreAction> {
    KR_PRESENTER(KVL7, LayerStorePresenter)

public:
    static constexpr const char* VIDEO_PAGE = "main";

    int currentShowIndex = 0;
    const kr::StoreObject* currentObject = nullptr;

    using ViewPresenterMono::ShowPanel;
    // data 0: weapons; any other value: motors.
    void ShowPanel(int data) override;
    void Execute(LayerStoreAction action, kr::Object* sender) override;
    // Equips the item shown and reloads the active scene.
    void ChangeObject();

private:
    void Close();
    void Unlock();
    void UnlockAds();
};

}  // namespace KVL7
