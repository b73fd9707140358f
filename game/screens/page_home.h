#pragma once
// The home page: the first page of the race scene, over the user's racer standing on the
// road. It shows the level and the progress through its block of ten, the current weapon and
// motor with their upgrade level and price, and leads to the race, the upgrades (by coins,
// or by a rewarded video when the coins are short), the garage and the other layers.
#include <string>

#include "game/ui/view_mono.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class StoreObject;
}

namespace KVL7 {

KR_ACTIONS(PageHomeAction, btnStartGame, btnSetting, btnChallenge, btnNationalDay, btnMission, btnArms, btnMotor,
           btnSign, btnUpgradeWeapon, btnUpgradeMotor, btnDiamond)

class PageHomePresenter;
class PageHome final : public kr::ViewMono<PageHomePresenter, PageHomeAction> {
    KR_VIEW(KVL7, PageHome)

public:
    // The widget names of one half of the page.
    struct ItemNames {
        const char* level;    // "txtWeaponLevel"
        const char* upgrade;  // "txtUpgradeWeapon"
        const char* coin;     // "txtWeaponCoin"
        const char* icon;     // "imgWeapon"
        const char* moduleCoin;
        const char* moduleAds;
        const char* moduleChange;
    };
    static const ItemNames WEAPON;
    static const ItemNames MOTOR;

    void InitPanel() override;
    using ViewMonoBase::ShowPanel;
    void ShowPanel() override;

    void UpdateWeaponInfo();
    void UpdateMotorInfo();

private:
    void UpdateItemInfo(const kr::StoreObject* item, const ItemNames& names);
};

class PageHomePresenter final : public kr::ViewPresenterMono<PageHomePresenter, PageHome, PageHomeAction> {
    KR_PRESENTER(KVL7, PageHomePresenter)

public:
    // The placement of upgrade videos.
    static constexpr const char* VIDEO_PAGE = "main";

    void Execute(PageHomeAction action, kr::Object* sender) override;

    void StartGame();
    void UpgradeWeapon();
    void UpgradeMotor();

private:
    void Upgrade(const kr::StoreObject* item, bool weapon);
    // Hides the page and shows that screen, or logs that the game does not have it yet.
    void Open(const std::string& presenter, const char* what, int data = -1);
};

}  // namespace KVL7
