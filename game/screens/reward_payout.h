#pragma once
// How a screen pays a reward: what the player earns and what it costs are written to the
// store in one transaction the moment the payout starts, and the coin or diamond fly-in then
// only shows it. A game closed or killed during the fly-in keeps the reward, and a charge
// never stands without what it bought, nor the other way round.
//
//   const int before = GameSettings::CountCoin();
//   if (!CommitTogether("exchange", [] { GameSettings::SubCountPower(1); GameSettings::AddCountCoin(500); }))
//       return;  // nothing changed
//   FlyIn<ToastCoinsReceivedPresenter>(before, 500, [] { ... });
#include <functional>

#include "engine/core/handle.h"
#include "engine/ui/tween.h"

namespace KVL7 {

// Runs changes inside one store transaction and commits it. False when the store refused
// part of it: then none of it is kept, and an error line names what was paid for.
bool CommitTogether(const char* what, const std::function<void()>& changes);

// Sends KVL7_UPDATE_HOME_TOP, so the title bar shows the wallet as stored.
void RefreshTitleBar();

// How long the final count stays on screen before the fly-in goes away.
inline constexpr float FLY_IN_HOLD_SECONDS = 1.5f;

// Plays the fly-in of an amount already credited, from the balance before it; when it ends
// the title bar is refreshed and next runs, and the final count is held a moment and hidden
// (unless another showing has taken the toast meanwhile). Without the toast's template,
// next runs at once.
template <typename Toast>
void FlyIn(int before, int amount, std::function<void()> next) {
    Toast* toast = Toast::Instance();
    if (!toast) {
        RefreshTitleBar();
        if (next) next();
        return;
    }
    static int showings = 0;
    const int showing = ++showings;
    toast->ShowPanel(before, amount, [next, showing] {
        RefreshTitleBar();
        if (next) next();
        Toast* t = Toast::Instance();
        if (!t || showing != showings) return;
        kr::Handle<Toast> held(t);
        kr::ui::Tween::Float(0.0f, 1.0f, FLY_IN_HOLD_SECONDS, [](float) {}, t->gameObject())
            .SetUnscaled()
            .OnComplete([held, showing] {
                if (Toast* shown = held.get(); shown && showing == showings) shown->HidePanel();
            });
    });
}

}  // namespace KVL7
