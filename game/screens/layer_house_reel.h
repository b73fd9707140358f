#pragma once
// The game's own rewarded video: a full-screen reel of about five seconds that turns a
// weapon or motor the player has not unlocked yet in a showcase light, with its name, a
// countdown and a close button. Run to the end it rewards, then closes; closed early it
// only closes. HouseAds is the ad service that plays it (the desktop's default).
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "game/platform/ad_service.h"
#include "game/screens/screen_view.h"
#include "game/ui/view_presenter_mono.h"

namespace kr {
class GameObject;
class StoreObject;
}  // namespace kr

namespace KVL7 {

KR_ACTIONS(LayerHouseReelAction, btnClose)

class LayerHouseReelPresenter;
class LayerHouseReel final : public ScreenView<LayerHouseReelPresenter, LayerHouseReelAction> {
    KR_VIEW(KVL7, LayerHouseReel)

public:
    static constexpr float REEL_TIME = 5.0f;
    // Degrees a second the showcased item turns.
    static constexpr float TURN_SPEED = 60.0f;

    void InitPanel() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the reel for a placement; the item shown is the next locked one in turn.
    void Play(const std::string& page);
    // Ends the reel: rewarded when it ran to the end.
    void Finish(bool rewarded);
    bool playing() const { return mPlaying; }
    float remaining() const { return mRemaining; }
    const kr::StoreObject* item() const { return mItem; }

    // The item the next reel shows: weapons and motors still locked, taken in turn; an
    // unlocked one when everything is unlocked.
    static const kr::StoreObject* NextShowcaseItem();

private:
    void BuildStage();
    void ClearStage();

    bool mPlaying = false;
    float mRemaining = 0.0f;
    int mShownSeconds = -1;
    float mTurn = 0.0f;
    std::string mPage;
    const kr::StoreObject* mItem = nullptr;
    kr::Handle<kr::GameObject> mStage;
    kr::Handle<kr::GameObject> mTurntable;
};

class LayerHouseReelPresenter final
    : public kr::ViewPresenterMono<LayerHouseReelPresenter, LayerHouseReel, LayerHouseReelAction> {
    KR_PRESENTER(KVL7, LayerHouseReelPresenter)

public:
    void Execute(LayerHouseReelAction action, kr::Object* sender) override;
};

class HouseAds final : public kr::AdService {
public:
    const char* name() const override { return "house"; }
    bool HasVideo(const std::string& page) override;
    void ShowVideo(const std::string& page) override;
    void Update(float unscaledDeltaTime) override;

private:
    // A reel that could not be shown still closes, on the next frame.
    bool mCloseDue = false;
    std::string mClosePage;
};

}  // namespace KVL7
