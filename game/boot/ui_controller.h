#pragma once
// UIController: put in the race scene, it opens the scene's first screen once every object
// is awake, by GeneralManagement::BackRoot:
//
//   DEFAULT                             a challenge reward waiting (state 2): the challenge
//                                       layer; a challenge level loaded: the challenge page;
//                                       otherwise the home page
//   CONTINUE, LEVEL_GARAGE, EXAM_GARAGE the saved screens ("page.bin")
//   ONLINE                              the saved screens
//   TUTORIAL                            the home page
//
// A challenge screen the game cannot make falls back to the home page, so a start never
// leaves the player without a screen. A quick race from the command line (a QuickRace in
// the scene) and a race some tool started itself (balance runs, benchmarks) get none.
#include <string>

#include "engine/core/component.h"

namespace kr {

class UIController final : public Component {
    KR_COMPONENT(UIController)

public:
    static constexpr const char* CHALLENGE_LAYER = "KVL7.LayerChallengePresenter";
    static constexpr const char* CHALLENGE_PAGE = "KVL7.PageChallengePresenter";
    static constexpr const char* HOME_PAGE = "KVL7.PageHomePresenter";

    void Start() override;

    // The presenter of the screen a DEFAULT start opens, from the stored challenge state and
    // the loaded level.
    static std::string DefaultFirstScreen();

private:
    static void ShowFirst(const std::string& presenter);
};

}  // namespace kr
