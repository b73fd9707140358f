#pragma once
// The garage store page, the only page of the scene "Store": one weapon or motor at a time
// on the showroom's stand, its class, attribute and power, and what can be done with it
// there: unlock it (diamonds, or rewarded videos), upgrade it (coins, or a video), ride it.
// Leaving always loads the race scene again.
#include "engine/ui/image.h"
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class StoreObject;
}

namespace KVL7 {

// Items the garage offers for videos only: their diamond price is shown but not taken.
bool UnlocksByVideoOnly(const kr::StoreObject& item);

KR_ACTIONS(PageStoreAction, btnHome, btnPrev, btnNext, btnUnlock, btnUnlockAds, btnUpgrade, btnUpgradeAds, btnPlay)

class PageStorePresenter;
class PageStore final : public ScreenView<PageStorePresenter, PageStoreAction> {
    KR_VIEW(KVL7, PageStore)

public:
    // Full widths of the power bar and of the attribute badge per kind.
    static constexpr float LEVEL_BAR_WIDTH = 830.0f;
    static constexpr float ATTRI_WIDTH_WEAPON = 230.0f;
    static constexpr float ATTRI_WIDTH_MOTOR = 320.0f;

    void InitPanel() override;
    void UpdateObject(const kr::StoreObject* item);
    void ShowPrev(bool show);
    void ShowNext(bool show);

private:
    kr::Handle<kr::ui::Image> imageAttri;     // "imgAttri"
    kr::Handle<kr::ui::Image> imageObjAttri;  // "imgObjAttri"
};

class PageStorePresenter final : public kr::ViewPresenterMono<PageStorePresenter, PageStore, PageStoreAction> {
    KR_PRESENTER(KVL7, PageStorePresenter)

public:
    enum class StoreType : int { MOTOR = 0, WEAPON = 1 };
    // The placement of the garage's videos.
    static constexpr const char* VIDEO_PAGE = "main";

    // Which catalogue the scene shows; set before it loads.
    static StoreType objType;
    int objIndex = 0;
    int objMax = 0;
    const kr::StoreObject* currentObject = nullptr;

    // Opens the garage on that kind: loads the scene "Store".
    static void ShowStore(StoreType type);

    using ViewPresenterMono::ShowPanel;
    // Shows the page on the first item of the kind still locked.
    void ShowPanel() override;
    void Execute(PageStoreAction action, kr::Object* sender) override;

    void CreateObject(int index);
    void Prev();
    void Next();
    void Play();
    void GoHome();
    void UpdateButtonState();

private:
    void Unlock();
    void UnlockAds();
    void Upgrade();
    void UpgradeAds();
    void Refresh();
};

}  // namespace KVL7
