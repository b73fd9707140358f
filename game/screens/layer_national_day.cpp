/*
 * Trades powers for a weapon, coins or diamonds. A press arrives in Execute, which picks the goods
 * and their price; the exchange then runs charge and credit inside one CommitTogether callback and
 * touches the view only once that has succeeded. View and presenter both take the weapon from
 * Prize(), so the button and the purchase judge ownership by the same store object.
 */
#include "game/screens/layer_national_day.h"

#include "engine/core/log.h"
#include "game/data/game_settings.h"
#include "game/data/general_management.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/screens/page_home.h"
#include "game/screens/render_car_texture.h"
#include "game/screens/reward_payout.h"
#include "game/ui/img_toast.h"
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerNationalDay);
KR_REGISTER_PRESENTER(KVL7, LayerNationalDayPresenter);

namespace KVL7 {

using namespace kr;

namespace {
using P = LayerNationalDayPresenter;

const StoreObject* Prize() { return WeaponData::GetWeapon(P::WEAPON_INDEX); }

void Toast(const std::string& message) { ImgToast::CreateToast(message, 1.5f, 0.5f); }
}  // namespace

void LayerNationalDay::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::PAUSE);
    RequireWidgets({"imgExchange1", "imgObjAttri", "imgGet", "txtObjAttri", "btnExchange1", "btnExchange2",
                    "btnExchange3"});
}

void LayerNationalDay::ShowPanel() {
    ViewMonoBase::ShowPanel();
    // A fly-in cut short by another one never gives its button back: a new showing does.
    DisableButton("btnExchange2", true);
    DisableButton("btnExchange3", true);
    UpdateView();
}

void LayerNationalDay::UpdateView() {
    const StoreObject* w = Prize();
    // Without a weapon entry the widgets keep whatever they showed before.
    if (!w) return;
    UpdateImg("imgExchange1", ItemIcon(w));
    UpdateText("txtObjAttri", w->AtrributeName());
    UpdateImg("imgObjAttri", std::string(GeneralManagement::ATLAS_PATH) + ":" + w->AttributeIcon());
    // The buy button and the "got it" image are exact opposites, so one of the two shows at a
    // time.
    SetButtonActive("btnExchange1", w->IsLocked());
    SetImageActive("imgGet", !w->IsLocked());
}

void LayerNationalDay::DisableButton(const std::string& name, bool enable) { SetButtonInteractable(name, enable); }

void LayerNationalDayPresenter::Execute(LayerNationalDayAction action, Object*) {
    switch (action) {
        case LayerNationalDayAction::btnExchange1: ExchangeWeapon(); break;
        case LayerNationalDayAction::btnExchange2: ExchangeCurrency("btnExchange2", COIN_PRICE, true, COIN_AMOUNT); break;
        case LayerNationalDayAction::btnExchange3:
            ExchangeCurrency("btnExchange3", DIAMOND_PRICE, false, DIAMOND_AMOUNT);
            break;
        case LayerNationalDayAction::btnClose:
        case LayerNationalDayAction::btnHome:
            HidePanel();
            if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
            break;
    }
}

void LayerNationalDayPresenter::ExchangeWeapon() {
    const StoreObject* w = Prize();
    if (!w || !w->IsLocked()) return;  // already owned: the button is gone
    // Tells apart the two ways to fail: a commit that did not go through returns silently, while a
    // commit that ran without enough powers leaves this false and shows the toast.
    bool paid = false;
    if (!CommitTogether("exchange", [&] {
            paid = GameSettings::SubCountPower(WEAPON_PRICE);
            // Unlocks only after the charge went through, so a rider short of powers gets nothing.
            if (paid) w->UnlockNow();
        }))
        return;
    if (!paid) {
        Toast(NOT_ENOUGH);
        return;
    }
    Log::Info("exchange: {} powers for {}", WEAPON_PRICE, w->name);
    RefreshTitleBar();
    // Reads the lock again, which swaps the buy button for the owned image.
    if (LayerNationalDay* v = typedView()) v->UpdateView();
    Toast("You have get " + w->name);
}

void LayerNationalDayPresenter::ExchangeCurrency(const char* button, int price, bool coins, int amount) {
    // Read before the commit, because the fly-in is given the balance without the gain: with 200
    // coins it gets 200 and 500, where a later read would give 700.
    const int before = coins ? GameSettings::CountCoin() : GameSettings::CountDiamond();
    bool paid = false;
    if (!CommitTogether("exchange", [&] {
            paid = GameSettings::SubCountPower(price);
            if (paid) coins ? GameSettings::AddCountCoin(amount) : GameSettings::AddCountDiamond(amount);
        }))
        return;
    if (!paid) {
        Toast(NOT_ENOUGH);
        return;
    }
    Log::Info("exchange: {} powers for {} {}", price, amount, coins ? "coins" : "diamonds");
    LayerNationalDay* v = typedView();
    // Placed after both failure returns, so a refused exchange leaves the button usable.
    if (v) v->DisableButton(button, false);
    // The callback can run long after this method has returned, so it keeps a handle and its own
    // copy of the button name, and checks that the view still exists.
    Handle<LayerNationalDay> view(v);
    const std::string name = button;
    auto done = [view, name] {
        if (LayerNationalDay* lv = view.get()) lv->DisableButton(name, true);
    };
    if (coins)
        FlyIn<ToastCoinsReceivedPresenter>(before, amount, done);
    else
        FlyIn<ToastDiamondReceivedPresenter>(before, amount, done);
}

}  // namespace KVL7
