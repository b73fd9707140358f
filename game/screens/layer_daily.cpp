/*
 * Picks a daily reward from three five-slot lists by the stored count of sign-ins, draws the block
 * around it and pays it. Showing the layer runs UpdateDailyInfo, which keeps the chosen reward in
 * currentDailyInfo and hands the view either the collect buttons or a countdown. A button press
 * goes through Execute to Collect, directly or from a video's reward callback, and Collect pays
 * what UpdateDailyInfo last chose, so that must have run first. The stored date alone decides
 * whether today is still open, while the stored count alone decides which reward is next.
 */
#include "game/screens/layer_daily.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/data/game_settings.h"
#include "game/data/motor_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/platform/udk.h"
#include "game/screens/page_home.h"
#include "game/screens/render_car_texture.h"
#include "game/screens/reward_payout.h"
#include "game/screens/rewarded_video.h"
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, LayerDaily);
KR_REGISTER_PRESENTER(KVL7, LayerDailyPresenter);

namespace KVL7 {

using namespace kr;

namespace {
constexpr const char* kCountDown = "CountDown";
constexpr const char* kGold = "Atlas/CommonAtlas:icon_gold";
constexpr const char* kGem = "Atlas/CommonAtlas:icon_gem";
constexpr const char* kGoldPile = "Atlas/CommonAtlas:img_gold02";
constexpr const char* kGemPile = "Atlas/CommonAtlas:img_gem02";
// The collect-three-times offer watches a video for this placement.
constexpr const char* kVideoPage = "";
// Used both for the total shown on the offer and for the payout, so the two agree: 150 diamonds
// are shown and paid as 450.
constexpr int kOfferTimes = 3;

using P = LayerDailyPresenter;

std::string Slot(const char* prefix, int n) { return prefix + std::to_string(n); }

// Decides whether a slot shows its count and whether the offer appears; a weapon's or motor's
// count is an index, so neither showing nor multiplying it would mean anything.
bool IsCurrency(int type) { return type == P::TYPE_COIN || type == P::TYPE_DIAMOND; }

// The slot's picture: a pile of coins or diamonds, or the item's rendered icon.
void ShowPicture(LayerDaily& view, const std::string& image, const LayerDaily::DailyInfo& e) {
    switch (e.type) {
        case P::TYPE_COIN: view.UpdateImg(image, std::string(kGoldPile)); break;
        case P::TYPE_DIAMOND: view.UpdateImg(image, std::string(kGemPile)); break;
        case P::TYPE_WEAPON: view.UpdateImg(image, ItemIcon(WeaponData::GetWeapon(e.count))); break;
        case P::TYPE_MOTOR: view.UpdateImg(image, ItemIcon(MotorData::GetMotor(e.count))); break;
    }
}

void ShowHome() {
    if (PageHomePresenter* home = PageHomePresenter::Instance()) home->ShowPanel();
}
}  // namespace

const std::array<LayerDaily::DailyInfo, LayerDaily::DAYS> LayerDailyPresenter::infoList1{{
    {TYPE_DIAMOND, 100}, {TYPE_DIAMOND, 150}, {TYPE_WEAPON, 3}, {TYPE_DIAMOND, 200}, {TYPE_MOTOR, 4}}};
const std::array<LayerDaily::DailyInfo, LayerDaily::DAYS> LayerDailyPresenter::infoList2{{
    {TYPE_DIAMOND, 100}, {TYPE_DIAMOND, 150}, {TYPE_WEAPON, 5}, {TYPE_DIAMOND, 200}, {TYPE_MOTOR, 6}}};
// Holds currencies only, so each sign-in from the eleventh on comes with the video offer.
const std::array<LayerDaily::DailyInfo, LayerDaily::DAYS> LayerDailyPresenter::infoList3{{
    {TYPE_DIAMOND, 100}, {TYPE_COIN, 1000}, {TYPE_DIAMOND, 150}, {TYPE_COIN, 1500}, {TYPE_DIAMOND, 200}}};

void LayerDaily::InitPanel() {
    ScreenView::InitPanel();
    UGUIIndex = ToIndex(UIViewComponent::REWARD);
    for (int n = 1; n <= DAYS; ++n)
        RequireWidgets({Slot("txtDay", n), Slot("txtCount", n), Slot("imgDay", n), Slot("imgGet", n),
                        Slot("imgHilight", n)});
    RequireWidgets({"moduleWaiting", "moduleWeapon", "moduleDouble", "imgAds", "txtDoubleCount", "txtTime",
                    "btnCollect1", "btnCollect2", "btnAds"});
}

void LayerDaily::ShowPanel() {
    ViewMonoBase::ShowPanel();
    if (LayerDailyPresenter* p = LayerDailyPresenter::Instance()) p->UpdateDailyInfo();
}

void LayerDaily::OnLeave(int data) {
    ScreenView::OnLeave(data);
    // The countdown repeats until it is cancelled, so leaving the layer has to stop it.
    CancelInvoke(kCountDown);
}

void LayerDaily::UpdateDailyInfos(int dayIndex, const std::array<DailyInfo, DAYS>& infos, int hili, bool couldObtain) {
    // Rounds down to the start of the block: dayIndex 7 gives 5, so the slots read DAY 6 to DAY
    // 10, and with hili 3 the lit one is DAY 8.
    const int blockStart = dayIndex - dayIndex % DAYS;
    for (int n = 1; n <= DAYS; ++n) {
        const DailyInfo& e = infos[size_t(n - 1)];
        UpdateText(Slot("txtDay", n), "DAY " + std::to_string(blockStart + n));
        UpdateText(Slot("txtCount", n), "X" + std::to_string(e.count));
        // Slots before hili are the ones already collected. Once today's is taken the count has
        // moved on, so hili then marks the next reward while the countdown runs.
        SetImageActive(Slot("imgGet", n), n < hili);
        SetImageActive(Slot("imgHilight", n), n == hili);
        ShowPicture(*this, Slot("imgDay", n), e);
        SetTextActive(Slot("txtCount", n), IsCurrency(e.type));
    }
    // Each redraw drops the running timer first; it is started again below only if there is still
    // something to wait for.
    CancelInvoke(kCountDown);
    if (couldObtain) {
        const DailyInfo& e = infos[size_t(hili - 1)];
        SetModuleActive("moduleWaiting", false);
        SetModuleActive("moduleWeapon", !IsCurrency(e.type));
        SetModuleActive("moduleDouble", IsCurrency(e.type));
        UpdateImg("imgAds", std::string(e.type == P::TYPE_COIN ? kGold : kGem));
        UpdateText("txtDoubleCount", e.count * kOfferTimes);
        // A press on btnAds switches these three off, so a redraw for a new day has to switch them
        // back on.
        SetButtonInteractable("btnCollect1", true);
        SetButtonInteractable("btnCollect2", true);
        SetButtonInteractable("btnAds", true);
        return;
    }
    SetModuleActive("moduleWeapon", false);
    SetModuleActive("moduleDouble", false);
    SetModuleActive("moduleWaiting", true);
    // Fills in the time at once, as the repeating call first fires a second later.
    CountDown();
    Handle<LayerDaily> self(this);
    InvokeRepeating(kCountDown, 1.0f, 1.0f, [self] {
        if (LayerDaily* v = self.get()) v->CountDown();
    });
}

void LayerDaily::CountDown() {
    const LocalDateTime now = Clock::Current().Now();
    // The same test as CouldObtain, so the redraw it triggers takes the collect branch and ends
    // the countdown.
    if (GameSettings::SignInDataTime() != now.ShortDateString()) {
        // The day has turned while the layer was open: today's reward is up.
        if (LayerDailyPresenter* p = LayerDailyPresenter::Instance()) p->UpdateDailyInfo();
        return;
    }
    // Seconds left in a 24-hour day: at 21:30:15 that is 86400 - 77415 = 8985, shown as 02:29:45.
    const int left = 24 * 3600 - (now.hour * 3600 + now.minute * 60 + now.second);
    UpdateText("txtTime", fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60));
}

const std::array<LayerDaily::DailyInfo, LayerDaily::DAYS>& LayerDailyPresenter::ListFor(int dayIndex) {
    // The index counts from zero, so 4 is the last in the first list, 5 to 9 use the second and 10
    // onward the third.
    if (dayIndex < LayerDaily::DAYS) return infoList1;
    if (dayIndex < 2 * LayerDaily::DAYS) return infoList2;
    return infoList3;
}

bool LayerDailyPresenter::CouldObtain() {
    // Compares dates as text. Collect stores the result of the same ShortDateString call, so the
    // two match for the rest of that day.
    return GameSettings::SignInDataTime() != Clock::Current().Now().ShortDateString();
}

void LayerDailyPresenter::UpdateDailyInfo() {
    // A count below zero can only be a damaged store; it starts the sequence over.
    const int dayIndex = std::max(0, GameSettings::CountSignIn());
    const auto& list = ListFor(dayIndex);
    const int slot = dayIndex % LayerDaily::DAYS;
    // Kept even when there is no view, because Collect reads it rather than working out the slot
    // again.
    currentDailyInfo = list[size_t(slot)];
    if (LayerDaily* v = typedView()) v->UpdateDailyInfos(dayIndex, list, slot + 1, CouldObtain());
}

void LayerDailyPresenter::Execute(LayerDailyAction action, Object*) {
    LayerDaily* v = typedView();
    switch (action) {
        case LayerDailyAction::btnCollect1:
        case LayerDailyAction::btnCollect2:
            // The day may have been collected since the layer was drawn (a video, a second copy).
            if (CouldObtain()) Collect(1);
            HidePanel();
            ShowHome();
            break;
        case LayerDailyAction::btnAds: {
            // Both checks come before the buttons are touched, so an early return leaves them
            // usable.
            if (!CouldObtain() || !VideoReadyOrToast(kVideoPage)) return;
            // With the buttons off, a plain collect cannot book the day while the video is playing
            // and so use up the tripled reward.
            for (const char* b : {"btnCollect1", "btnCollect2", "btnAds"})
                if (v) v->SetButtonInteractable(b, false);
            Handle<LayerDailyPresenter> self(this);
            // Shared by both callbacks, so that the close callback can tell a video that paid from
            // one that was abandoned.
            auto rewarded = std::make_shared<bool>(false);
            UDK::showVideo(
                kVideoPage,
                [self, rewarded](const std::string&) {
                    *rewarded = true;
                    LayerDailyPresenter* p = self.get();
                    if (!p) return;
                    // Checked again because the day may have been booked while the video ran.
                    if (CouldObtain()) p->Collect(kOfferTimes);
                    p->HidePanel();
                    ShowHome();
                },
                [self, rewarded](const std::string&) {
                    LayerDailyPresenter* p = self.get();
                    // After a reward the layer has already been hidden; only a video closed
                    // without one gives the buttons back.
                    if (!p || *rewarded) return;
                    if (LayerDaily* view = p->typedView())
                        for (const char* b : {"btnCollect1", "btnCollect2", "btnAds"}) view->SetButtonInteractable(b, true);
                });
            break;
        }
        case LayerDailyAction::btnClose:
        case LayerDailyAction::btnHome:
            HidePanel();
            ShowHome();
            break;
    }
}

bool LayerDailyPresenter::Collect(int times) {
    const DailyInfo e = currentDailyInfo;
    // Read once, so the stored day of year, the stored date and the log agree even if midnight
    // passes meanwhile.
    const LocalDateTime today = Clock::Current().Now();
    const int amount = e.count * times;
    // Both balances are read before the commit, since the fly-in is given the old figure and the
    // amount added.
    const int coinsBefore = GameSettings::CountCoin();
    const int diamondsBefore = GameSettings::CountDiamond();
    // Reward and booking belong in the same commit: apart, a failure between them could pay the
    // reward and leave the day open to be collected again.
    const bool kept = CommitTogether("sign-in", [&] {
        switch (e.type) {
            case TYPE_COIN: GameSettings::AddCountCoin(amount); break;
            case TYPE_DIAMOND: GameSettings::AddCountDiamond(amount); break;
            case TYPE_WEAPON:
                if (const StoreObject* w = WeaponData::GetWeapon(e.count)) w->UnlockNow();
                break;
            case TYPE_MOTOR:
                if (const StoreObject* m = MotorData::GetMotor(e.count)) m->UnlockNow();
                break;
        }
        GameSettings::SetCountSignIn(GameSettings::CountSignIn() + 1);
        GameSettings::SetSigninObtainedDate(today.DayOfYear());
        GameSettings::SetSignInDataTime(today.ShortDateString());
    });
    if (!kept) return false;
    static constexpr const char* kKinds[] = {"", "coins", "diamonds", "weapon", "motor"};
    // The count has already been raised, so the first sign-in logs as day 1. The range check
    // guards the index into kKinds, whose entry 0 is a filler because types start at 1.
    Log::Info("sign-in: day {} collected ({} {}) on {}", GameSettings::CountSignIn(),
              e.type >= TYPE_COIN && e.type <= TYPE_MOTOR ? kKinds[e.type] : "?", amount, today.ShortDateString());
    if (e.type == TYPE_COIN) FlyIn<ToastCoinsReceivedPresenter>(coinsBefore, amount, {});
    if (e.type == TYPE_DIAMOND) FlyIn<ToastDiamondReceivedPresenter>(diamondsBefore, amount, {});
    return true;
}

}  // namespace KVL7
