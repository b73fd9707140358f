// The racing layer in a running race: its modules by level type, its pop-ups and their
// timing, the mission counter, and the result routing two seconds after the race ends.
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/layer_racing.h"
#include "game/screens/layer_result_normal_failed.h"
#include "game/screens/layer_result_normal_success.h"
#include "game/camera_fx/camera_follow.h"
#include "game/core/mvc_msg_controller.h"
#include "game/ui/ui_module.h"
#include "game/ui/widget_power.h"
#include "tests/game/screens/screens_fixture.h"

namespace kr::test {
namespace {

using namespace KVL7;
using FT = Runner_Player::FieldType;
using LT = LevelData::LEVELTYPE;

// Starts a race on a chosen level, then changes the racers or sends events and reads the layer's
// widgets back by their template names. The helpers fetch the view from the presenter on each
// call, so no test holds a view pointer from an earlier scene through them. Visibility is asked of
// the whole hierarchy, so a widget under a hidden parent counts as hidden. Timed checks step to a
// few frames before a limit and then a few past it.
class RacingLayer : public ScreensTest {
protected:
    LayerRacing* View() { return LayerRacingPresenter::Instance()->typedView(); }
    bool Active(const std::string& key) {
        // A key without an image leaves this null and gives false, so a check that something is
        // hidden does not by itself show that the name exists.
        GameObject* g = nullptr;
        if (ui::Image* i = View()->GetImage(key)) g = i->gameObject();
        return g && g->activeInHierarchy();
    }
    bool ModuleActive(const std::string& key) {
        UIModule* m = View()->GetModule(key);
        return m && m->gameObject()->activeInHierarchy();
    }
    // Unlike the two checks above, this needs the text to exist, as the result is used without a
    // null test.
    std::string Text(const std::string& key) { return View()->GetText(key)->text; }
    // Call it after StartLevel and on a level with at least one AI racer, because front() of an
    // empty list is undefined. The manager keeps ownership.
    Runner_Player* FirstAI() { return Manager()->AIPlayers.front().get(); }
};

TEST(MissionSprites, EachMissionTypeHasItsSprite) {
    // NON and BLOOD have no picture of their own and share the one of KILL.
    const std::pair<FT, const char*> cases[] = {
        {FT::KILL, "game_mission_1"}, {FT::JUMP, "game_mission_2"},    {FT::ACC, "game_mission_3"},
        {FT::DIAMOND, "game_mission_4"}, {FT::BOX, "game_mission_5"}, {FT::BARRIER, "game_mission_6"},
        {FT::NON, "game_mission_1"},  {FT::BLOOD, "game_mission_1"},
    };
    for (const auto& [type, sprite] : cases) EXPECT_EQ(LayerRacing::MissionSprite(type), sprite) << int(type);
}

// One row per level type: the modules expected to be visible, and a name that becomes the last
// part of the test's name.
struct ModuleCase {
    const char* name;
    LT type;
    bool progress, boss, diamond, blood, mission;
};

class RacingModules : public RacingLayer, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(RacingModules, TheLevelTypeDecidesWhatTheLayerShows) {
    const ModuleCase& c = GetParam();
    // A zero-based index, while the label counts from one: index 0 reads "1".
    const int level = FirstLevelOfType(c.type);
    ASSERT_TRUE(StartLevel(level));
    ASSERT_TRUE(Shown<LayerRacingPresenter>());
    EXPECT_EQ(ModuleActive("moduleProgress"), c.progress);
    EXPECT_EQ(ModuleActive("moduleBoss"), c.boss);
    EXPECT_EQ(ModuleActive("moduleDiamond"), c.diamond);
    EXPECT_EQ(ModuleActive("moduleBlood"), c.blood);
    EXPECT_EQ(ModuleActive("moduleMission"), c.mission);
    EXPECT_EQ(Text("txtLevel"), std::to_string(level + 1));
    EXPECT_FALSE(Active("imgAIInfo"));
    EXPECT_FALSE(Active("imgKill"));
}

// The lambda names the runs after their rows, as in
// ByLevelType/RacingModules.TheLevelTypeDecidesWhatTheLayerShows/Boss. GoogleTest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(ByLevelType, RacingModules,
                         ::testing::Values(ModuleCase{"Normal", LT::NORMAL, true, false, false, true, false},
                                           ModuleCase{"Diamond", LT::DIAMOND, false, false, true, false, true},
                                           ModuleCase{"Boss", LT::BOSS, false, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RacingLayer, ADiamondLevelCountsItsDiamondsAgainstTheRoadsBarriers) {
    ASSERT_TRUE(StartLevel(FirstLevelOfType(LT::DIAMOND)));
    EXPECT_EQ(View()->GetImage("imgMission")->sprite()->name(), "game_mission_4");
    EXPECT_EQ(Text("txtMission"), fmt::format("0/{}", Manager()->missionCount));
    // No frame runs between the setter and the check, so the setter itself has to bring the
    // counter up to date.
    User()->setMissionDiamonds(7);
    EXPECT_EQ(Text("txtMission"), fmt::format("7/{}", Manager()->missionCount));
}

TEST_F(RacingLayer, BloodStandingAndProgressFollowTheUsersRacer) {
    ASSERT_TRUE(StartLevel(0));
    Frames(kSecond);
    // Takes a quarter of the full blood. With savedBlood at 1000, an unhurt racer drops to 750 and
    // the bar to 0.75.
    User()->AddBlood(-(User()->savedBlood / 4));
    Frames(1);
    EXPECT_EQ(Text("txtBlood"), std::to_string(User()->blood));
    EXPECT_NEAR(View()->GetImage("imgBlood")->fillAmount, float(User()->blood) / float(User()->savedBlood), 1e-4f);
    EXPECT_EQ(Text("txtPosition"), User()->StandingStr());
    const float width = View()->Rect("imgLevelProgress")->sizeDelta.x;
    // The bar grows linearly with the distance along z: halfway down the level it is half of
    // BAR_WIDTH.
    EXPECT_NEAR(width, LayerRacing::BAR_WIDTH * User()->transform()->position().z / Manager()->level->length, 1.0f);
    // Without this, a racer still at z 0 would satisfy the comparison above with an empty bar.
    EXPECT_GT(width, 0.0f);
}

TEST_F(RacingLayer, AKillPopsTheKillCountForTwoSecondsWhateverTheMission) {
    ASSERT_TRUE(StartLevel(0));
    // Makes jumps the mission, so kills do not belong to it. The text "before" is a marker that
    // any refresh of the counter would overwrite.
    Manager()->missionType = FT::JUMP;
    View()->UpdateText("txtMission", "before");
    User()->setMissionKills(3);
    EXPECT_TRUE(Active("imgKill"));
    EXPECT_EQ(View()->GetImage("imgKillCount")->sprite()->name(), "game_x3");
    EXPECT_EQ(Text("txtMission"), "before") << "another type than the race's mission leaves the counter";
    // Ten frames short of the two seconds. The twenty that follow end ten frames past them.
    Frames(2 * kSecond - 10);
    EXPECT_TRUE(Active("imgKill"));
    Frames(20);
    EXPECT_FALSE(Active("imgKill"));
}

TEST_F(RacingLayer, ASecondHitWithinTwoSecondsKeepsTheAiInfoTwoSecondsFromThatHit) {
    ASSERT_TRUE(StartLevel(0));
    Frames(10);
    Runner_Player* ai = FirstAI();
    // Counted before the hit, so power numbers already in the scene do not disturb the check for
    // exactly one more.
    const int widgets = int(GameObject::FindObjectsOfType<WidgetPower>().size());
    ai->AddBlood(-1);
    EXPECT_TRUE(Active("imgAIInfo"));
    EXPECT_EQ(Text("txtAIName"), ai->gameObject()->name());
    EXPECT_EQ(int(GameObject::FindObjectsOfType<WidgetPower>().size()), widgets + 1) << "the floating power number";
    // The hits fall at 0 and 1.5 s. At 2.5 s a timer left running from the first hit would have
    // hidden the info already, at 2 s. The last check comes just after 3.5 s, two seconds from the
    // second hit.
    Frames(kSecond + kSecond / 2);
    ai->AddBlood(-1);
    Frames(kSecond);
    EXPECT_TRUE(Active("imgAIInfo")) << "3.5 s after the first hit, 1 s after the second";
    EXPECT_FALSE(Active("imgAIKilled"));
    Frames(kSecond + 10);
    EXPECT_FALSE(Active("imgAIInfo"));
}

TEST_F(RacingLayer, AKilledAiShowsTheKnockOutMark) {
    ASSERT_TRUE(StartLevel(0));
    Frames(10);
    // Far more damage than needed to kill, yet the bar must stop at exactly 0 instead of going
    // negative.
    FirstAI()->AddBlood(-100000);
    EXPECT_TRUE(Active("imgAIInfo"));
    EXPECT_TRUE(Active("imgAIKilled"));
    EXPECT_FLOAT_EQ(View()->GetImage("imgAIBlood")->fillAmount, 0.0f);
}

TEST_F(RacingLayer, TheCoolDownRingShowsWhileTheWeaponCoolsAndTheTopHidesForTheBoxShot) {
    ASSERT_TRUE(StartLevel(0));
    MVCMsgController* bus = MVCMsgController::Instance();
    // The events go straight to the bus, with no racer acting. The checks follow without a frame
    // between, so the layer has to react inside SendEvent.
    bus->SendEvent(EventID::RACING_SHOW_TOP, false);
    EXPECT_FALSE(View()->GetPart("PartTop")->activeSelf());
    bus->SendEvent(EventID::RACING_SHOW_TOP, true);
    EXPECT_TRUE(View()->GetPart("PartTop")->activeSelf());
    bus->SendEvent(EventID::RACING_WEAPON_COOL, true);
    EXPECT_TRUE(Active("imgCool"));
    Frames(1);
    EXPECT_FALSE(Active("imgCool")) << "a weapon with no cool time left hides the ring";
    bus->SendEvent(EventID::RACING_BOX_SHOOTED, true);
    EXPECT_TRUE(Active("imgDiamond"));
    Frames(kSecond + 5);
    EXPECT_FALSE(Active("imgDiamond"));
}

TEST_F(RacingLayer, TheResultOpensTwoSecondsAfterTheRaceEnds) {
    ASSERT_TRUE(StartLevel(0));
    Win();
    Frames(2 * kSecond - 10);
    EXPECT_FALSE(Shown<LayerResultNormalSuccessPresenter>());
    Frames(20);
    EXPECT_TRUE(Shown<LayerResultNormalSuccessPresenter>());
    EXPECT_TRUE(Shown<LayerRacingPresenter>()) << "the racing layer stays under the result";
}

TEST_F(RacingLayer, AFailedRaceFreezesTheCameraAndOpensTheFailedLayer) {
    ASSERT_TRUE(StartLevel(0));
    Die();
    Frames(2 * kSecond + 5);
    EXPECT_TRUE(Shown<LayerResultNormalFailedPresenter>());
    EXPECT_FALSE(Shown<LayerResultNormalSuccessPresenter>());
    // This is the camera follower's own time scale, separate from the global one in Time.
    EXPECT_EQ(CameraFollow::get()->timeScale, 0.0f);
}

TEST_F(RacingLayer, ATemplateWithoutANamedWidgetIsOneErrorLineAndTheLayerStillWorks) {
    // The game's template without "txtBlood", from a copy of the UI folder.
    const auto dir = data_.path() / "resources";
    // The whole resource folder is copied because SetRoot redirects every lookup, and the scene
    // needs its other files too.
    std::filesystem::create_directories(dir);
    std::filesystem::copy(std::string(KR_ASSETS_DIR) + "/resources", dir, std::filesystem::copy_options::recursive);
    const auto file = dir / "UI" / "LayerRacing.json";
    std::ifstream in(file);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened for writing below.
    in.close();
    const size_t at = json.find("\"txtBlood\"");
    ASSERT_NE(at, std::string::npos);
    // Ten characters are the eight of txtBlood and its two quotes. Searching with the quotes keeps
    // a longer name that merely contains it from matching.
    json.replace(at, 10, "\"txtGone\"");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // level loads it.
    std::ofstream(file) << json;
    Resources::SetRoot(dir.string());
    LogCapture log;
    // The result is kept and asserted only after the root is restored, because a failing ASSERT
    // returns at once and would leave later tests on the copied folder.
    const bool started = StartLevel(0);
    Frames(30);
    User()->AddBlood(-10);
    Frames(30);
    Resources::SetRoot(std::string(KR_ASSETS_DIR) + "/resources");
    ASSERT_TRUE(started);
    // Sixty frames and a loss of blood pass in between, so the missing text must be reported once
    // and not on every update.
    EXPECT_EQ(log.Count("txtBlood"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI template LayerRacing: txtBlood"));
    // The bar still has to follow the blood although the number beside it is gone.
    EXPECT_EQ(View()->GetImage("imgBlood")->fillAmount, float(User()->blood) / float(User()->savedBlood));
}

}  // namespace
}  // namespace kr::test
