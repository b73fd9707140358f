// The game's own rewarded reel as the ad service behind UDK: it plays over the race scene
// for five seconds of unscaled time, rewards only when it ran to the end, and closes.
#include "game/screens/layer_house_reel.h"

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/data/store_object.h"
#include "tests/game/screens/screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;

// Runs the "house" ad service through UDK over a loaded race and checks what its caller hears.
// Watch asks for a video and both callbacks append to one vector, so a single comparison covers
// which of them ran, in what order and for which page. The tests then step frames and look at the
// presenter, the reel's view and the stage object in the scene.
class HouseReel : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        UDK::SetService(UDK::MakeService("house"));
        ASSERT_TRUE(LoadRace(0));
    }
    void Watch(const std::string& page) {
        UDK::showVideo(page, [this](const std::string& p) { calls.push_back("reward:" + p); },
                       [this](const std::string& p) { calls.push_back("close:" + p); });
    }
    LayerHouseReel* Reel() { return LayerHouseReelPresenter::Instance()->typedView(); }
    std::vector<std::string> calls;
};

TEST_F(HouseReel, IsAlwaysReadyAndRewardsThenClosesAfterFiveSeconds) {
    EXPECT_TRUE(UDK::hasVideo(""));
    EXPECT_TRUE(UDK::hasVideo("main"));
    Watch("main");
    ASSERT_TRUE(Shown<LayerHouseReelPresenter>());
    ASSERT_NE(Reel()->item(), nullptr);
    EXPECT_EQ(Reel()->GetText("txtItemName")->text, Reel()->item()->name);
    EXPECT_NE(GameObject::Find("HouseReelStage"), nullptr) << "the showcase with its own camera";
    // Four seconds stay inside the five-second reel. The next second plus two frames crosses its
    // end, where the reward has to come before the close.
    Frames(4 * kSecond);
    EXPECT_TRUE(calls.empty());
    Frames(kSecond + 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"reward:main", "close:main"}));
    EXPECT_FALSE(Shown<LayerHouseReelPresenter>());
    // The stage gets one more frame to go. It need not vanish in the frame that closes the layer.
    Frames(1);
    EXPECT_EQ(GameObject::Find("HouseReelStage"), nullptr);
}

TEST_F(HouseReel, RunsOnUnscaledTimeWhileTheRaceIsFrozen) {
    Time::setTimeScale(0.0f);
    Watch("");
    Frames(5 * kSecond + 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"reward:", "close:"}));
}

TEST_F(HouseReel, ClosingEarlyOnlyCloses) {
    Watch("");
    Frames(kSecond);
    ASSERT_TRUE(Press("btnClose"));
    EXPECT_EQ(calls, (std::vector<std::string>{"close:"}));
    EXPECT_FALSE(Shown<LayerHouseReelPresenter>());
    // One second was watched already, so this reaches seven, well past the five at which a full
    // reel rewards.
    Frames(6 * kSecond);
    EXPECT_EQ(calls.size(), 1u) << "a closed reel never rewards later";
}

TEST_F(HouseReel, ShowsLockedItemsInTurn) {
    const StoreObject* first = LayerHouseReel::NextShowcaseItem();
    const StoreObject* second = LayerHouseReel::NextShowcaseItem();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Needs at least two locked items in the store, since the two calls must give different
    // objects.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsLocked());
    EXPECT_TRUE(second->IsLocked());
}

}  // namespace
}  // namespace kr::test
