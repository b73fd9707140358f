#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/boot/welcome.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

class WelcomeTest : public HomeScreensTest {
protected:
    // Loads the boot scene; its Welcome starts in the next frame.
    Welcome* LoadWelcome() {
        SceneManager::LoadScene("Welcome");
        Frames(1);
        return GameObject::FindObjectOfType<Welcome>();
    }
    static std::string Label(Welcome& w) { return w.labelProgress ? w.labelProgress->text : "(none)"; }
    static float Bar(Welcome& w) { return w.loadingBar ? w.loadingBar->value() : -1.0f; }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
};

TEST_F(WelcomeTest, TheBarClimbsTwoAFrameTo92AndShows100OnThe47thWhateverTheLoad) {
    Welcome* w = LoadWelcome();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->labelProgress && w->loadingBar) << "the scene binds the bar and its label";
    EXPECT_EQ(Label(*w), "0%");
    for (int frame = 1; frame <= 46; ++frame) {
        Frames(1);
        ASSERT_EQ(Label(*w), std::to_string(2 * frame) + "%") << "frame " << frame;
        ASSERT_FLOAT_EQ(Bar(*w), 0.02f * float(frame));
        // The race scene has long been read; it waits for the bar.
        ASSERT_EQ(Active(), "Welcome") << "frame " << frame;
    }
    EXPECT_EQ(Label(*w), "92%");
    Frames(1);
    EXPECT_EQ(Active(), "SceneTest") << "the main scene replaces the boot scene at the end of the 47th frame";
}

TEST_F(WelcomeTest, TheBarWaitsAt100UntilTheLoadIsReady) {
    struct Case {
        const char* name;
        bool dataLate;  // the data the main scene needs is not ready yet
        bool loadLate;  // the engine has not read the scene yet
    };
    for (const Case c : {Case{"data not ready", true, false}, Case{"scene not read", false, true}}) {
        SCOPED_TRACE(c.name);
        Welcome* w = LoadWelcome();
        ASSERT_NE(w, nullptr);
        Frames(1);
        if (c.dataLate) w->finishedLoadData = false;
        std::shared_ptr<AsyncOperation> real = w->async;
        // A load of a scene that does not exist never ends: the engine is still reading.
        if (c.loadLate) w->async = SceneManager::LoadSceneAsync("WelcomeTestNeverRead");
        Frames(120);
        EXPECT_EQ(Label(*w), "100%");
        EXPECT_FLOAT_EQ(Bar(*w), 1.0f);
        EXPECT_EQ(Active(), "Welcome");
        if (c.dataLate) w->finishedLoadData = true;
        if (c.loadLate) w->async = real;
        Frames(2);
        EXPECT_EQ(Active(), "SceneTest");
    }
}

TEST_F(WelcomeTest, TheBootSceneIsTheFirstOfTheBuild) {
    EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "Welcome");
    EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "SceneTest");
}

TEST_F(WelcomeTest, TheBootSceneSetsTheDisplaysFrameRate) {
    Screen::SetRefreshRate(144);
    LoadWelcome();
    EXPECT_EQ(Time::targetFrameRate(), 144);
    Screen::SetRefreshRate(0);
    LoadWelcome();
    EXPECT_EQ(Time::targetFrameRate(), Welcome::DESKTOP_FRAME_RATE) << "a display that does not tell its rate";
}

}  // namespace
}  // namespace kr::test
