#pragma once
// The reward fly-in toasts: coins or diamonds fly into a counter that counts up from the
// current balance, then the caller's end action runs (that is where the caller credits the
// wallet; the toast never touches it). Each toast is a view/presenter pair with no actions;
// its template holds a CollectItemsEffect and an ItemDisplayer, found when it wakes.
//
//   ToastCoinsReceivedPresenter::Instance()->ShowPanel(GameSettings::CountCoin(), 200,
//                                                      [] { GameSettings::AddCountCoin(200); });
#include <algorithm>
#include <functional>

#include "engine/ui/collect_items_effect.h"
#include "engine/ui/ui_system.h"
#include "game/ui/item_displayer.h"
#include "game/ui/view_mono.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(ToastReceivedAction)

template <typename Presenter, kr::UIViewComponent Identity>
class RewardToastView : public kr::ViewMono<Presenter, ToastReceivedAction> {
public:
    // Items that fly for one showing: one per unit up to this many.
    static constexpr int MAX_FLYING_ITEMS = 10;

    std::function<void()> OnDoEnd;

    void InitPanel() override {
        kr::ViewMono<Presenter, ToastReceivedAction>::InitPanel();
        this->UGUIIndex = kr::ToIndex(Identity);
        this->panelLevel = kr::PanelLevel::TOAST;
        mEffect = this->template GetComponentInChildren<kr::ui::CollectItemsEffect>(true);
        mCounter = this->template GetComponentInChildren<kr::ItemDisplayer>(true);
        if (kr::ui::CollectItemsEffect* e = mEffect.get()) {
            kr::Handle<RewardToastView> self(this);
            e->RemoveAllListeners();
            e->AddOnItemArrived([self](int) {
                if (auto* v = self.get())
                    if (kr::ItemDisplayer* c = v->mCounter.get()) c->AddItem(1);
            });
            e->AddOnFinished([self] {
                if (auto* v = self.get()) v->DoEnd();
            });
        }
        if (kr::ItemDisplayer* c = mCounter.get(); c && !c->effect) c->effect = mEffect.get();
    }

    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel(int current, int num, std::function<void()> doEnd) {
        this->ShowPanel();
        OnDoEnd = std::move(doEnd);
        if (kr::ItemDisplayer* c = mCounter.get()) c->SetItemQuantity(current, num);
        // A toast made this frame has no layout yet, and the items start from it.
        kr::ui::UiSystem::Get().Layout();
        if (kr::ui::CollectItemsEffect* e = mEffect.get()) e->Play(std::clamp(num, 1, MAX_FLYING_ITEMS));
    }

    void DoEnd() {
        if (OnDoEnd) OnDoEnd();
    }

    kr::ItemDisplayer* counter() const { return mCounter.get(); }
    kr::ui::CollectItemsEffect* effect() const { return mEffect.get(); }

protected:
    RewardToastView() = default;
    RewardToastView(const RewardToastView& o) : kr::ViewMono<Presenter, ToastReceivedAction>(o) {}

private:
    kr::Handle<kr::ui::CollectItemsEffect> mEffect;
    kr::Handle<kr::ItemDisplayer> mCounter;
};

template <typename Self, typename View>
class RewardToastPresenter : public kr::ViewPresenterMono<Self, View, ToastReceivedAction> {
public:
    using kr::ViewPresenterMono<Self, View, ToastReceivedAction>::ShowPanel;
    // A toast still on screen is hidden first, so only the new end action remains.
    void ShowPanel(int current, int num, std::function<void()> doEnd) {
        View* v = this->typedView();
        if (!v) return;
        if (this->IsVisible()) this->HidePanel();
        v->ShowPanel(current, num, std::move(doEnd));
    }

protected:
    RewardToastPresenter() = default;
    RewardToastPresenter(const RewardToastPresenter& o) : kr::ViewPresenterMono<Self, View, ToastReceivedAction>(o) {}
};

// Coins, for the sign-in, exchange and free-diamond layers.
class ToastCoinsReceivedPresenter;
class ToastCoinsReceived final : public RewardToastView<ToastCoinsReceivedPresenter, kr::UIViewComponent::TOAST_COIN> {
    KR_VIEW(KVL7, ToastCoinsReceived)
};
class ToastCoinsReceivedPresenter final : public RewardToastPresenter<ToastCoinsReceivedPresenter, ToastCoinsReceived> {
    KR_PRESENTER(KVL7, ToastCoinsReceivedPresenter)
};

// Coins, for the result screens.
class ToastCoinsReceivedPresenterR;
class ToastCoinsReceivedR final : public RewardToastView<ToastCoinsReceivedPresenterR, kr::UIViewComponent::TOAST_COIN> {
    KR_VIEW(KVL7, ToastCoinsReceivedR)
};
class ToastCoinsReceivedPresenterR final : public RewardToastPresenter<ToastCoinsReceivedPresenterR, ToastCoinsReceivedR> {
    KR_PRESENTER(KVL7, ToastCoinsReceivedPresenterR)
};

// Diamonds, for the sign-in, exchange and free-diamond layers.
class ToastDiamondReceivedPresenter;
class ToastDiamondReceived final
    : public RewardToastView<ToastDiamondReceivedPresenter, kr::UIViewComponent::TOAST_DIAMOND> {
    KR_VIEW(KVL7, ToastDiamondReceived)
};
class ToastDiamondReceivedPresenter final
    : public RewardToastPresenter<ToastDiamondReceivedPresenter, ToastDiamondReceived> {
    KR_PRESENTER(KVL7, ToastDiamondReceivedPresenter)
};

// Diamonds, for the result screens.
class ToastDiamondReceivedPresenterR;
class ToastDiamondReceivedR final
    : public RewardToastView<ToastDiamondReceivedPresenterR, kr::UIViewComponent::TOAST_DIAMOND> {
    KR_VIEW(KVL7, ToastDiamondReceivedR)
};
class ToastDiamondReceivedPresenterR final
    : public RewardToastPresenter<ToastDiamondReceivedPresenterR, ToastDiamondReceivedR> {
    KR_PRESENTER(KVL7, ToastDiamondReceivedPresenterR)
};

}  // namespace KVL7
