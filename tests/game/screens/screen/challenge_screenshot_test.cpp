// The challenge layer in each state of a run, and the challenge page, as a player sees them:
// kickrider opens the race scene in a real window (under Xvfb) on a store holding the run,
// the buttons are pressed through the UI like a finger, and the pictures are checked where
// the steps and the buttons must be.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/prefs.h"
#include "tests/game/screens/screen/window_shot.h"

namespace kr::test {
namespace {

bool Green(Rgb c) { return c.g > 90 && c.g > c.r + 40 && c.g > c.b + 20; }


// Where the layer draws step n (1..9) on the 1280 x 720 screen: its tile's centre, and the
// warm frame of the step to play just outside the tile's left edge.
int StepX(int n) { return 640 + int(std::lround((n - 5) * 1040.0 / 9.0)); }
constexpr int kStepY = 366;
bool StepWon(const Image& img, int n) { return Green(PixelAt(img, StepX(n) - 30, kStepY + 64)); }
bool StepLit(const Image& img, int n) { return Warm(PixelAt(img, StepX(n) - 54, kStepY)); }

class ChallengeScreenshot : public ::testing::Test {
protected:
    struct RunState {
        int state, index, chances, powers;
    };

    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("kr_challenge_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        idle = Take("idle", {0, 0, 0, 3}, " --press btnChallenge@20");
        going = Take("going", {1, 2, 2, 0}, " --press btnChallenge@20");
        waiting = Take("waiting", {2, 3, 0, 0}, "");
        page = Take("page", {1, 2, 2, 0}, " --press btnChallenge@20 --press btnContinue@30", 90);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // The run stored in the shot's data directory before kickrider opens it.
    static Shot Take(const std::string& name, RunState run, const std::string& presses, int frames = 60) {
        const std::filesystem::path data = dir / ("data-" + name);
        std::filesystem::create_directories(data);
        {
            std::unique_ptr<Prefs> p = Prefs::Open(data / Prefs::kFileName);
            if (!p) return {};
            p->SetInt("KEY_CHALLENGE_STATE", run.state);
            p->SetInt("KEY_CHALLENGE_INDEX", run.index);
            p->SetInt("KEY_CHALLENGE_CHANCE", run.chances);
            p->SetInt("KEY_COUNT_POWER", run.powers);
        }
        return TakeShot(dir, name, presses, frames);
    }

    static inline std::filesystem::path dir;
    static inline Shot idle, going, waiting, page;
};

TEST_F(ChallengeScreenshot, ANewRunLightsTheFirstStepAndOffersGo) {
    ASSERT_EQ(idle.exitCode, 0);
    ASSERT_TRUE(idle.loaded);
    ASSERT_EQ(idle.image.width, 1280);
    EXPECT_TRUE(StepLit(idle.image, 1));
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(StepWon(idle.image, n)) << "step " << n;
    EXPECT_FALSE(StepLit(idle.image, 2));
    // The warm Go button at the window's lower right; the home page's start is gone.
    EXPECT_TRUE(Warm(PixelAt(idle.image, 1000, 600)));
    EXPECT_TRUE(Blue(PixelAt(idle.image, StepX(5) - 30, kStepY + 64)));
}

TEST_F(ChallengeScreenshot, ARunUnderWayTicksTheStepsWonAndLightsTheNext) {
    ASSERT_EQ(going.exitCode, 0);
    ASSERT_TRUE(going.loaded);
    EXPECT_TRUE(StepWon(going.image, 1));
    EXPECT_TRUE(StepWon(going.image, 2));
    EXPECT_FALSE(StepWon(going.image, 3));
    EXPECT_TRUE(StepLit(going.image, 3));
    EXPECT_FALSE(StepLit(going.image, 1));
    EXPECT_TRUE(Warm(PixelAt(going.image, 1000, 600)));
}

TEST_F(ChallengeScreenshot, AWaitingRewardIsTheFirstScreenWithNoStepLit) {
    ASSERT_EQ(waiting.exitCode, 0);
    ASSERT_TRUE(waiting.loaded);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(StepWon(waiting.image, n)) << "step " << n;
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(StepLit(waiting.image, n)) << "step " << n;
    EXPECT_FALSE(StepWon(waiting.image, 4));
    EXPECT_TRUE(Warm(PixelAt(waiting.image, 1000, 600)));
}

TEST_F(ChallengeScreenshot, TheChallengePageStandsInForTheHomePage) {
    ASSERT_EQ(page.exitCode, 0);
    ASSERT_TRUE(page.loaded);
    // The warm start button at the lower right, the blue home button at the upper left.
    EXPECT_TRUE(Warm(PixelAt(page.image, 1000, 640)));
    EXPECT_TRUE(Blue(PixelAt(page.image, 60, 150)));
    // The progress bar: two of nine steps filled gold, the rest dark.
    EXPECT_TRUE(Warm(PixelAt(page.image, 400, 183)));
    EXPECT_FALSE(Warm(PixelAt(page.image, 880, 183)));
}

}  // namespace
}  // namespace kr::test
