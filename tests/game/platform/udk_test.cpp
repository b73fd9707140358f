// The rewarded-video door: which handlers run, when, and that the callback object outlives
// scene loads so a video ending after its screen was left still lands somewhere.
#include "game/platform/udk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/platform/scripted_ads.h"

namespace kr {
namespace {

// Runs each test on a fresh engine. The ad service is set through static calls and would stay for
// the next test, so TearDown removes it, and does so before the engine goes down.
class UdkTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override {
        UDK::SetService(nullptr);
        Engine::Shutdown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60.0f);
    }
    // Installs a scripted service and returns a borrowed pointer: UDK takes ownership, so the
    // pointer is good only until the service is replaced. A frames value of -1 means the video
    // does not end by itself and waits for Deliver.
    ScriptedAds* Scripted(ScriptedAds::Outcome outcome, bool ready = true, int frames = 1) {
        return static_cast<ScriptedAds*>(UDK::SetService(std::make_unique<ScriptedAds>(outcome, ready, frames)));
    }
    // Shows a video that records its callbacks into calls.
    void Show(const std::string& page) {
        UDK::showVideo(page, [this](const std::string& p) { calls.push_back("reward:" + p); },
                       [this](const std::string& p) { calls.push_back("close:" + p); });
    }
    std::vector<std::string> calls;
};

TEST_F(UdkTest, WithoutAServiceNothingIsReadyAndShowingDoesNothing) {
    UDK::SetService(nullptr);
    EXPECT_FALSE(UDK::hasVideo(""));
    EXPECT_FALSE(UDK::hasVideo("main"));
    Show("");
    Frames(5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UdkTest, ARewardedVideoRewardsThenClosesOnALaterFrame) {
    // The ending is set 3 frames ahead, so the 5 frames run below cover it with room to spare.
    Scripted(ScriptedAds::Outcome::Rewarded, true, 3);
    ASSERT_TRUE(UDK::hasVideo(""));
    Show("");
    EXPECT_TRUE(calls.empty()) << "callbacks never come inside showVideo";
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"reward:", "close:"}));
}

TEST_F(UdkTest, ACancelledVideoOnlyCloses) {
    Scripted(ScriptedAds::Outcome::Closed);
    Show("main");
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"close:main"}));
}

TEST_F(UdkTest, ReadinessIsPerPlacement) {
    // Every placement starts as not ready, then "main" alone is switched on, so an answer shared
    // between placements would fail one of the two checks.
    ScriptedAds* ads = Scripted(ScriptedAds::Outcome::Rewarded, false);
    ads->SetReady("main", true);
    EXPECT_TRUE(UDK::hasVideo("main"));
    EXPECT_FALSE(UDK::hasVideo(""));
}

TEST_F(UdkTest, ANewVideoReplacesTheHandlersAndAnEmptyOneIsSkipped) {
    ScriptedAds* ads = Scripted(ScriptedAds::Outcome::Rewarded, true, -1);
    Show("first");
    // Replaces both handlers while the first video is still open. The null close handler must be
    // skipped at delivery, and neither handler of "first" may run.
    UDK::showVideo("second", [this](const std::string& p) { calls.push_back("reward2:" + p); }, nullptr);
    ASSERT_TRUE(ads->Deliver());
    EXPECT_EQ(calls, (std::vector<std::string>{"reward2:second"}));
    EXPECT_FALSE(ads->Deliver()) << "one video, one ending";
}

TEST_F(UdkTest, TheCallbackObjectSurvivesASceneLoadAndDeliversAfterIt) {
    // With -1 the video stays open across the scene load, so its ending is certain to come after
    // the old scene has gone.
    ScriptedAds* ads = Scripted(ScriptedAds::Outcome::Rewarded, true, -1);
    Show("");
    UDK* stub = UDK::instance();
    ASSERT_EQ(stub->gameObject()->name(), UDK::OBJ_NAME);
    SceneManager::RegisterScene("UdkEmpty", [](Scene&) {});
    SceneManager::LoadScene("UdkEmpty");
    // Gives the load frames to take effect before the callback object is looked up again, by
    // pointer and by name.
    Frames(2);
    EXPECT_EQ(UDK::instance(), stub);
    EXPECT_EQ(GameObject::Find(UDK::OBJ_NAME), stub->gameObject());
    ads->Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"reward:", "close:"}));
}

TEST_F(UdkTest, CallbacksAreLoggedWithTheirPlacement) {
    ScriptedAds* ads = Scripted(ScriptedAds::Outcome::Rewarded, true, -1);
    LogCapture capture;
    Show("main");
    // Deliver ends the video on the spot, so no frames are needed before the log is read.
    ads->Deliver();
    EXPECT_TRUE(capture.Contains("OnVideoRewarded:main"));
    EXPECT_TRUE(capture.Contains("OnVideoClosed:main"));
}

TEST_F(UdkTest, ServicesAreMadeByTheirNamesAndAnUnknownNameIsAnError) {
    for (const char* name : {"none", "scripted-reward", "scripted-close", "scripted-none"})
        EXPECT_NE(UDK::MakeService(name), nullptr) << name;
    // "scripted-none" is a real service that has no video to show, unlike an unknown name, which
    // gives null and a logged error.
    EXPECT_FALSE(UDK::MakeService("scripted-none")->HasVideo(""));
    LogCapture capture;
    EXPECT_EQ(UDK::MakeService("tv"), nullptr);
    EXPECT_TRUE(capture.Contains("no ad service \"tv\""));
}

}  // namespace
}  // namespace kr
