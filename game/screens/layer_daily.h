#pragma once
// The daily sign-in layer: once per calendar day the player collects the next reward of a
// fixed sequence (diamonds, coins, a weapon or a motor). It shows the current block of five
// days, marks the ones collected and highlights today's; once today's is collected it counts
// down to local midnight instead. The position in the sequence is the count of rewards
// collected so far; days missed do not reset it. Dates come from Clock::Current().
#include <array>

#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace KVL7 {

KR_ACTIONS(LayerDailyAction, btnClose, btnHome, btnCollect1, btnCollect2, btnAds)

class LayerDailyPresenter;
class LayerDaily final : public ScreenView<LayerDailyPresenter, LayerDailyAction> {
    KR_VIEW(KVL7, LayerDaily)

public:
    struct DailyInfo {
        int type;   // LayerDailyPresenter::TYPE_*
        int count;  // coins or diamonds; the catalogue index of a weapon or motor
        bool operator==(const DailyInfo&) const = default;
    };
    static constexpr int DAYS = 5;

    void InitPanel() override;
    // Shows the layer with today's state (however it is opened: by its presenter or by name).
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
    void OnLeave(int data) override;

    // Fills the five slots of the block dayIndex is in; hili (1..5) is today's slot.
    void UpdateDailyInfos(int dayIndex, const std::array<DailyInfo, DAYS>& infos, int hili, bool couldObtain);
    // The time left until midnight, or the whole layer again once the day has turned.
    void CountDown();
};

class LayerDailyPresenter final : public kr::ViewPresenterMono<LayerDailyPresenter, LayerDaily, LayerDailyAction> {
    KR_PRESENTER(KVL7, LayerDailyPresenter)

public:
    using DailyInfo = LayerDaily::DailyInfo;
    static constexpr int TYPE_COIN = 1;
    static constexpr int TYPE_DIAMOND = 2;
    static constexpr int TYPE_WEAPON = 3;
    static constexpr int TYPE_MOTOR = 4;

    // Sign-ins 1-5, 6-10, and 11 onward (repeating).
    static const std::array<DailyInfo, LayerDaily::DAYS> infoList1;
    static const std::array<DailyInfo, LayerDaily::DAYS> infoList2;
    static const std::array<DailyInfo, LayerDaily::DAYS> infoList3;

    DailyInfo currentDailyInfo{TYPE_DIAMOND, 0};

    void Execute(LayerDailyAction action, kr::Object* sender) override;

    void UpdateDailyInfo();
    // Pays today's reward times times and books the day, in one commit; the coins or
    // diamonds then fly in. False, with nothing changed, when the store refused it.
    bool Collect(int times);

    // Whether today's reward is still to be collected.
    static bool CouldObtain();
    // The list the sign-in count dayIndex is in.
    static const std::array<DailyInfo, LayerDaily::DAYS>& ListFor(int dayIndex);
};

}  // namespace KVL7
