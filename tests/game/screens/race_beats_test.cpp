// The race view's start and finish beats over the racing HUD, in the real race scene.
#include "game/screens/race_beats.h"

#include "game/camera_fx/camera_follow.h"
#include "game/race/level_result.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_normal_success.h"
#include "tests/game/screens/screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;
using LT = LevelData::LEVELTYPE;

// Checks the short banners laid over the racing HUD: the go beat at the start and the title with
// its second line at the end. The first tests play a real race, end it with Win or Die and read
// the RaceBeats component on the racing view. The last one needs no scene: it builds LevelResult
// values by hand and checks the wording.
class RaceBeatsTest : public ScreensTest {
protected:
    RaceBeats* Beats() {
        LayerRacingPresenter* racing = LayerRacingPresenter::Instance();
        // Null when there is no racing layer or its view lacks the component, so the tests check
        // the pointer before using it.
        return racing ? racing->typedView()->GetComponent<RaceBeats>() : nullptr;
    }
};

TEST_F(RaceBeatsTest, GoShowsOnceTheCameraHasSwungInAndOnlyOnce) {
    ASSERT_TRUE(StartLevel(0));
    RaceBeats* beats = Beats();
    ASSERT_NE(beats, nullptr);
    EXPECT_FALSE(beats->goShown()) << "the camera is still swinging in";
    CameraFollow* cam = CameraFollow::get();
    ASSERT_TRUE(RunUntil([&] { return beats->goShown(); }, 2 * kSecond));
    // Read in the frame where the beat first appears, which proves that it waited for the camera's
    // change to finish.
    EXPECT_GE(cam->currentChangeTime, cam->changeDuration);
    Frames(kSecond + 10);
    EXPECT_FALSE(beats->goShown()) << "gone after its pop";
    // Two more seconds of racing, to catch a beat that would start again after it has gone.
    Frames(2 * kSecond);
    EXPECT_FALSE(beats->goShown()) << "once per race";
}

TEST_F(RaceBeatsTest, AWinShowsTheStandingUntilTheResultScreenOpens) {
    ASSERT_TRUE(StartLevel(0));
    RaceBeats* beats = Beats();
    ASSERT_NE(beats, nullptr);
    Frames(kSecond);
    Win();
    Frames(2);
    EXPECT_TRUE(beats->beatShown());
    EXPECT_FALSE(beats->goShown());
    EXPECT_EQ(beats->beatText(), "FINISH!");
    // Standing counts from 0, so the winner's 0 reads "1st PLACE".
    EXPECT_EQ(beats->beatSubText(), std::string(Runner_Player::StandingName(User()->Standing)) + " PLACE");
    ASSERT_TRUE(RunUntil([] { return Shown<LayerResultNormalSuccessPresenter>(); }, 3 * kSecond));
    EXPECT_FALSE(beats->beatShown()) << "the banner gives way to the result screen";
}

TEST_F(RaceBeatsTest, ABeatenRiderIsKnockedOut) {
    ASSERT_TRUE(StartLevel(0));
    Frames(10);
    Die();
    Frames(2);
    ASSERT_NE(Beats(), nullptr);
    EXPECT_TRUE(Beats()->beatShown());
    EXPECT_EQ(Beats()->beatText(), "KNOCKED OUT!");
    EXPECT_EQ(Beats()->beatSubText(), "");
}

TEST(RaceBeatTitles, EachEndHasItsBanner) {
    struct Case {
        LT type;
        bool success, truck;
        int standing;
        const char *title, *line;
    };
    // A standing appears only on a won race that is not a boss level: 2 gives "3rd PLACE", while
    // the lost race with 4 has an empty line. On a loss the truck flag turns "KNOCKED OUT!" into
    // "WRECKED!".
    const Case cases[] = {
        {LT::NORMAL, true, false, 0, "FINISH!", "1st PLACE"},
        {LT::DIAMOND, true, false, 2, "FINISH!", "3rd PLACE"},
        {LT::NORMAL, true, false, 8, "FINISH!", "9th PLACE"},
        {LT::BOSS, true, false, 0, "BOSS DOWN!", ""},
        {LT::NORMAL, false, false, 4, "KNOCKED OUT!", ""},
        {LT::BOSS, false, true, 0, "WRECKED!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LevelResult::Tally tally;
        tally.standing = c.standing;
        const LevelResult result(c.type, c.success, tally);
        EXPECT_EQ(RaceBeats::BeatTitle(result, c.truck), c.title);
        EXPECT_EQ(RaceBeats::BeatLine(result), c.line);
    }
}

}  // namespace
}  // namespace kr::test
