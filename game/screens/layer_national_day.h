#pragma once
// The exchange layer of the holiday event: powers buy the weapon "Destroyer" (30), 500
// coins (1) or 100 diamonds (2). The powers and what they buy are one commit; the coin and
// diamond fly-ins only show a payment already kept, and their button waits for the fly-in
// to end before it takes another press.
#include <string>

#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerNationalDayAction, btnClose, btnHome, btnExchange1, btnExchange2, btnExchange3)

class LayerNationalDayPresenter;
class LayerNationalDay final : public ScreenView<LayerNationalDayPresenter, LayerNationalDayAction> {
    KR_VIEW(KVL7, LayerNationalDay)

public:
    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;

    // The weapon's icon, attribute and whether it is still to be had.
    void UpdateView();
    void DisableButton(const std::string& name, bool enable);
};

class LayerNationalDayPresenter final
    : public kr::ViewPresenterMono<LayerNationalDayPresenter, LayerNationalDay, LayerNationalDayAction> {
    KR_PRESENTER(KVL7, LayerNationalDayPresenter)

public:
    static constexpr int WEAPON_INDEX = 17;  // "Destroyer"
    static constexpr int WEAPON_PRICE = 30;
    static constexpr int COIN_PRICE = 1;
    static constexpr int COIN_AMOUNT = 500;
    static constexpr int DIAMOND_PRICE = 2;
    static constexpr int DIAMOND_AMOUNT = 100;
    static constexpr const char* NOT_ENOUGH = "Not enough Powers!";

    void Execute(LayerNationalDayAction action, kr::Object* sender) override;

private:
    void ExchangeWeapon();
    // Coins or diamonds for powers; the button stays off until the fly-in ends.
    void ExchangeCurrency(const char* button, int price, bool coins, int amount);
};

}  // namespace KVL7
