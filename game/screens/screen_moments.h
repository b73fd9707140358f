#pragma once
// Staged moments of the race screens, to look at and screenshot-test them: each is a scene
// name for --scene that loads "SceneTest" on a level and plays the moment through the real
// race and screens.
//
//   kickrider --scene ScreenResultFailed --frames 420 --screenshot failed.png
//
// ScreenHudNormal     the racing layer mid-race on the first level
// ScreenHudDiamond    a diamond run with its mission counter
// ScreenHudPopups     the AI info pop-up with its power number and a kill pop-up
// ScreenResultSuccess the won race's payout layer
// ScreenResultFailed  the failed layer with its countdown running
// ScreenRevive        the revive layer after a video
// ScreenHouseReel     the game's own rewarded reel over the race
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace KVL7 {

class ScreenMoments final : public kr::Component {
    KR_COMPONENT(ScreenMoments)

public:
    enum class Moment { HudNormal, HudDiamond, HudPopups, ResultSuccess, ResultFailed, Revive, HouseReel };

    Moment moment = Moment::HudNormal;

    ScreenMoments() = default;
    ScreenMoments(const ScreenMoments& o) : Component(o), moment(o.moment) {}

    void Update() override;

    static std::vector<std::string> SceneNames();

private:
    int mFrame = 0;
};

}  // namespace KVL7
