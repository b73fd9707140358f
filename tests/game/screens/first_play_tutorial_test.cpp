// The first-play tutorial as the templates author it: an arrow at START on the home page of a
// fresh install, and over the first race's HUD one card per thing to learn, each gone once
// the player has done it, and none of it again after.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/prefs.h"
#include "game/screens/layer_racing.h"
#include "game/screens/page_home.h"
#include "game/screens/tutorial_hint.h"
#include "game/tutorial/tutorial.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

class FirstPlayTutorialTest : public HomeScreensTest {
protected:
    // Whether the hint of a step is up: the card named `hint` somewhere under `screen`.
    static bool HintShown(Component* screen, const std::string& hint) {
        if (!screen) return false;
        Transform* t = screen->transform()->Find(hint);
        return t && t->gameObject()->activeInHierarchy();
    }
    static Component* Home() { return KVL7::PageHomePresenter::Instance(); }
    static Component* Hud() { return KVL7::LayerRacingPresenter::Instance(); }
    static int Stored(const std::string& uid) { return Prefs::Current().GetInt(Tutorial::StoreKey(uid), -1); }
    // A finger that goes down in the middle of the screen, drags right and stays down.
    static void DragAndHold() {
        auto script = std::make_shared<ScriptedInput>();
        script->Press({640, 500}).Drag({1000, 500}, 30).Hold(120);
        Input::SetScript(script);
    }
};

constexpr const char* kStart = "TutorialStart/HintStart";
constexpr const char* kSteer = "HowToPlay/TutorialSteer/HintSteer";
constexpr const char* kSpeed = "HowToPlay/TutorialSpeed/HintSpeed";
constexpr const char* kStrike = "HowToPlay/TutorialStrike/HintStrike";

TEST_F(FirstPlayTutorialTest, AFreshInstallPointsAtStartUntilItIsTapped) {
    LoadScene();
    EXPECT_FALSE(HintShown(Home(), kStart)) << "the arrow waits a beat after the page opens";
    Frames(45);
    EXPECT_TRUE(HintShown(Home(), kStart));
    ASSERT_TRUE(Press("btnStartGame"));
    EXPECT_EQ(Stored("FirstPlayStart"), int(Tutorial::Status::CLOSED));

    // Learned: later loads show no arrow.
    LoadScene();
    Frames(120);
    EXPECT_TRUE(KVL7::PageHomePresenter::Instance()->IsVisible());
    EXPECT_FALSE(HintShown(Home(), kStart));
}

TEST_F(FirstPlayTutorialTest, AnInterruptedFirstVisitPointsAgainNextTime) {
    LoadScene();
    Frames(45);
    ASSERT_TRUE(HintShown(Home(), kStart));
    LoadScene();  // left without tapping START
    Frames(45);
    EXPECT_TRUE(HintShown(Home(), kStart));
}

TEST_F(FirstPlayTutorialTest, TheFirstRaceTeachesEachThingUntilItIsDone) {
    LoadScene();
    ASSERT_TRUE(Press("btnStartGame"));
    Frames(90);  // the cards come in one after another
    EXPECT_TRUE(HintShown(Hud(), kSteer));
    EXPECT_TRUE(HintShown(Hud(), kSpeed));
    EXPECT_TRUE(HintShown(Hud(), kStrike));

    DragAndHold();
    ASSERT_TRUE(RunUntil([] { return !HintShown(Hud(), kSteer) && !HintShown(Hud(), kSpeed); }, 150))
        << "dragging steered and holding sped up";
    EXPECT_EQ(Stored("FirstPlaySteer"), int(Tutorial::Status::CLOSED));
    EXPECT_EQ(Stored("FirstPlaySpeed"), int(Tutorial::Status::CLOSED));
    EXPECT_TRUE(HintShown(Hud(), kStrike)) << "no rider struck yet";

    // A rider's blood falls the moment the user's weapon lands on it.
    RunManager* rm = RunManager::get();
    ASSERT_FALSE(rm->AIPlayers.empty());
    rm->AIPlayers.front()->AddBlood(-User()->Power());
    Frames(1);
    EXPECT_FALSE(HintShown(Hud(), kStrike));
    EXPECT_EQ(Stored("FirstPlayStrike"), int(Tutorial::Status::CLOSED));

    // The next race shows nothing of it.
    Input::Reset();
    LoadScene();
    ASSERT_TRUE(Press("btnStartGame"));
    Frames(150);
    EXPECT_FALSE(HintShown(Hud(), kSteer));
    EXPECT_FALSE(HintShown(Hud(), kSpeed));
    EXPECT_FALSE(HintShown(Hud(), kStrike));
}

TEST_F(FirstPlayTutorialTest, WhatWasNotLearnedInTheFirstRaceShowsInTheNext) {
    LoadScene();
    ASSERT_TRUE(Press("btnStartGame"));
    Frames(90);
    ASSERT_TRUE(HintShown(Hud(), kSteer));
    LoadScene();  // the race was left before any of it was done
    ASSERT_TRUE(Press("btnStartGame"));
    Frames(90);
    EXPECT_TRUE(HintShown(Hud(), kSteer));
    EXPECT_TRUE(HintShown(Hud(), kSpeed));
    EXPECT_TRUE(HintShown(Hud(), kStrike));
}

}  // namespace
}  // namespace kr::test
