// --press NAME@FRAME: what the command line accepts, and presses played at their frames.
#include "engine/core/log.h"
#include "game/screens/layer_setting.h"
#include "game/screens/scheduled_presses.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using KVL7::ScheduledPresses;

// Covers scheduled presses from the text of the argument to the button in the running scene. Parse
// turns NAME@FRAME into a name and a frame, or gives nothing and an error text. The scene tests
// hand such presses to ScheduledPresses, add it to the engine as a system and step frames to see
// each press land.
TEST(PressSpec, ParsesNameAndFrame) {
    // The last @ divides the text, so "odd@name@7" keeps an @ in its name. Both parts are
    // required, and the frame must be a whole number from 1 up with nothing after it.
    struct Case {
        const char* arg;
        bool ok;
        const char* name;
        int frame;
    } cases[] = {
        {"btnStartGame@30", true, "btnStartGame", 30},
        {"btnA@1", true, "btnA", 1},
        {"odd@name@7", true, "odd@name", 7},
        {"btnStartGame", false, "", 0},
        {"@30", false, "", 0},
        {"btnStartGame@", false, "", 0},
        {"btnStartGame@0", false, "", 0},
        {"btnStartGame@-3", false, "", 0},
        {"btnStartGame@3x", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        std::string error;
        auto p = ScheduledPresses::Parse(c.arg, error);
        EXPECT_EQ(p.has_value(), c.ok);
        if (p) {
            EXPECT_EQ(p->name, c.name);
            EXPECT_EQ(p->frame, c.frame);
        } else {
            // The error has to quote the argument as it was given.
            EXPECT_NE(error.find(c.arg), std::string::npos) << error;
        }
    }
}

class ScheduledPressRun : public HomeScreensTest {};

TEST_F(ScheduledPressRun, PressesAtItsFrameAndCountsUnknownNames) {
    ScheduledPresses presses({{"btnSetting", 10}, {"btnNoSuch", 12}, {"btnClose", 14}});
    // The engine is given the address of a local object, so it must be removed again before the
    // test ends.
    Engine::AddSystem(&presses);
    SceneManager::LoadScene("SceneTest");
    LogCapture log;
    // Frames count from 1: after nine nothing has happened, and the tenth opens the layer.
    Frames(9);
    EXPECT_FALSE(KVL7::LayerSettingPresenter::Instance()->IsVisible());
    Frames(1);
    EXPECT_TRUE(KVL7::LayerSettingPresenter::Instance()->IsVisible());
    Frames(4);
    EXPECT_FALSE(KVL7::LayerSettingPresenter::Instance()->IsVisible());
    // The unknown name at frame 12 is counted and logged once, and the press at 14 still closes
    // the layer.
    EXPECT_EQ(presses.failures(), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "btnNoSuch"));
    Engine::RemoveSystem(&presses);
}

TEST_F(ScheduledPressRun, AButtonOfAHiddenScreenIsNotThere) {
    // The home page steps aside for the settings layer: its start button is gone with it.
    ScheduledPresses presses({{"btnSetting", 5}, {"btnStartGame", 8}});
    Engine::AddSystem(&presses);
    SceneManager::LoadScene("SceneTest");
    Frames(10);
    EXPECT_EQ(presses.failures(), 1);
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
    Engine::RemoveSystem(&presses);
}

}  // namespace
}  // namespace kr::test
