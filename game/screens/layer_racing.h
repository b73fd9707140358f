#pragma once
// LayerRacing with LayerRacingPresenter: the overlay while a race runs. Level, progress (or
// the boss's blood), the user's blood and standing, the mission counter, pop-ups about the
// AI racer just hit and the user's kills, the aim mark over the treasure box, the weapon's
// cool-down ring and the pause button. When the race ends the presenter waits 2 seconds
// and opens the result layer of the race's outcome and level type.
//
//   LayerRacingPresenter::Instance()->ShowPanel();   // when the race starts
#include <string>

#include "engine/core/handle.h"
#include "game/race/runner_player.h"
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class GameObject;
class LevelResult;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace kr

namespace KVL7 {

KR_ACTIONS(LayerRacingAction, btnPause, btnContinue, btnReward, btnAds, btnContinueFailed)

class LayerRacingPresenter;
class LayerRacing final : public ScreenView<LayerRacingPresenter, LayerRacingAction> {
    KR_VIEW(KVL7, LayerRacing)

public:
    // Full width of a progress or blood bar, in canvas units.
    static constexpr float BAR_WIDTH = 480.0f;
    static constexpr float POPUP_TIME = 2.0f;
    static constexpr float DIAMOND_MARK_TIME = 1.0f;

    // The floating power number's template; "UI/Parts/WidgetPower" when unset.
    kr::Handle<kr::GameObject> prefabWidgetPower;

    LayerRacing() = default;
    LayerRacing(const LayerRacing& o) : ScreenView(o), prefabWidgetPower(o.prefabWidgetPower) {}

    void InitPanel() override;
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(kr::FieldVisitor& f) override;

    void ShowRacingPartTop(bool show);
    void ShowTreasureBoxAimX(bool show);
    void ShowWeaponCoolImage(bool show);
    void OnMissionValueChanged(kr::Runner_Player::FieldType type);
    void ShowAiBloodInformation(kr::Runner_Player* ai);
    void HideAiBloodInformation();
    void HideKillInfoImage();
    void ShowTreasureBoxImageDiamond(bool show);
    void HideTreasureBoxImageDiamond();
    void ShowMask();
    std::string GetMissionImage() const;
    void UpdateRacingProgress(kr::ui::Image* bar, float amount);

    // The sprite of a mission type ("game_mission_1" for any type without its own).
    static std::string MissionSprite(kr::Runner_Player::FieldType type);
    // The user's counter for a mission type; 0 for a type without one.
    static int MissionValue(const kr::Runner_Player& user, kr::Runner_Player::FieldType type);

private:
    void RegisterEvents();
    void UnregisterEvents();
    // Puts a HUD image's pivot on the screen point of a world position.
    void PlaceAt(kr::ui::Image* image, const kr::Vec3& world);

    kr::Handle<kr::ui::Image> imageX, imageCool, imageCoolRefresh, imageDiamond, imgBossBlood, imgLevelProgress,
        imgDiamondProgress, imgBlood;
    kr::Handle<kr::ui::Text> txtBlood, txtPosition;
    bool mRegistered = false;
    int mShownBlood = -1;
    int mShownStanding = -1;
};

class LayerRacingPresenter final
    : public kr::ViewPresenterMono<LayerRacingPresenter, LayerRacing, LayerRacingAction> {
    KR_PRESENTER(KVL7, LayerRacingPresenter)

public:
    static constexpr float RESULT_DELAY = 2.0f;

    void InitPanel() override;
    void Execute(LayerRacingAction action, kr::Object* sender) override;
    void OnDestroy() override;

    void ShowSuccess();
    void ShowFailed();
    void ShowResult(bool success);

private:
    bool mRegistered = false;
    bool mSuccess = false;
};

// Reloads the active scene (the same level after a loss).
void ReloadActiveScene();

}  // namespace KVL7
