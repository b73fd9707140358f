/*
 * Checks which screen the race scene opens on, first by asking for the decision alone and then by
 * loading the scene and looking at what is shown. The decision depends on two pieces of static
 * state, the stored challenge state and RunManager::level, so each table row sets both before it
 * asks or loads. The level pointer outlives a test body, so the table-driven tests end by putting
 * it back to null. The last test takes another path: it saves the view stack, reloads with the
 * back root on CONTINUE and expects the home page again.
 */
#include <string>

#include "engine/core/scene_manager.h"
#include "game/boot/ui_controller.h"
#include "game/data/general_management.h"
#include "game/data/level_data.h"
#include "game/race/run_manager.h"
#include "game/screens/page_home.h"
#include "game/ui/presenter_registry.h"
#include "game/ui/view_stack.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

class UIControllerTest : public HomeScreensTest {};

struct RouteCase {
    const char* name;
    int challengeState;
    // False sets RunManager::level to null, so the normal-level row runs with no level loaded at
    // all.
    bool challengeLevel;
    const char* first;
};

TEST_F(UIControllerTest, TheFirstScreenFollowsTheStoredChallengeAndTheLoadedLevel) {
    const RouteCase cases[] = {
        {"a fresh store", LevelData::CHALLENGE_IDLE, false, UIController::HOME_PAGE},
        {"a run under way on a normal level", LevelData::CHALLENGE_GOING, false, UIController::HOME_PAGE},
        {"a reward waiting", LevelData::CHALLENGE_DEAD, false, UIController::CHALLENGE_LAYER},
        {"a reward waiting wins over a challenge level", LevelData::CHALLENGE_DEAD, true, UIController::CHALLENGE_LAYER},
        {"a challenge level loaded", LevelData::CHALLENGE_GOING, true, UIController::CHALLENGE_PAGE},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData::SetChallengeState(c.challengeState);
        RunManager::level = c.challengeLevel ? &LevelData::ChallengeLevel() : nullptr;
        EXPECT_EQ(UIController::DefaultFirstScreen(), c.first);
    }
    RunManager::level = nullptr;
}

// The screen a route opens: the routed one when the game has it, else the home page.
std::string Opened(const char* routed) {
    return PresenterRegistry::Find(routed) ? routed : UIController::HOME_PAGE;
}

TEST_F(UIControllerTest, TheRaceSceneOpensOnTheRoutedScreen) {
    const RouteCase cases[] = {
        {"home", LevelData::CHALLENGE_IDLE, false, UIController::HOME_PAGE},
        {"reward waiting", LevelData::CHALLENGE_DEAD, false, UIController::CHALLENGE_LAYER},
        {"challenge level", LevelData::CHALLENGE_GOING, true, UIController::CHALLENGE_PAGE},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData::SetChallengeState(c.challengeState);
        RunManager::level = c.challengeLevel ? &LevelData::ChallengeLevel() : nullptr;
        LoadScene();
        const PresenterClass* cls = PresenterRegistry::Find(Opened(c.first));
        ASSERT_NE(cls, nullptr);
        PresenterBase* shown = cls->instance();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->IsVisible());
        ViewStack* stack = ViewStack::Instance();
        ASSERT_NE(stack, nullptr);
        // The branch goes by the screen opened, not the one routed. With the layer unregistered,
        // Opened gives the home page and the row then expects a page on the stack.
        if (std::string(Opened(c.first)) == UIController::CHALLENGE_LAYER) {
            EXPECT_FALSE(stack->HasPage()) << "the challenge layer opens with no page under it";
        } else {
            EXPECT_TRUE(stack->HasPage());
        }
    }
    RunManager::level = nullptr;
}

TEST_F(UIControllerTest, AContinueStartRebuildsTheSavedScreens) {
    LoadScene();
    ASSERT_TRUE(KVL7::PageHomePresenter::Instance()->IsVisible());
    ViewStack::Instance()->SaveStack();
    GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::CONTINUE);
    LoadScene();
    EXPECT_TRUE(KVL7::PageHomePresenter::Instance()->IsVisible()) << "rebuilt from page.bin";
    // The back root is static too, so it is put back lest a later load in this process start as a
    // continue.
    GeneralManagement::SetBackRoot(GeneralManagement::Back2Root::DEFAULT);
}

}  // namespace
}  // namespace kr::test
