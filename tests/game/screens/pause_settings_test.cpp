// The pause and settings layers: the switches and the sensitivity go straight into the
// preference store and act at once, they survive a restart, and pausing freezes the race.
#include "engine/audio/audio_source.h"
#include "engine/input/scripted_input.h"
#include "game/camera_fx/bgm_sound.h"
#include "game/camera_fx/camera_follow.h"
#include "game/data/game_settings.h"
#include "game/screens/layer_pause.h"
#include "game/screens/layer_setting.h"
#include "game/screens/page_home.h"
#include "game/screens/race_back_key.h"
#include "tests/game/screens/home_screens_fixture.h"

namespace kr::test {
namespace {

using KVL7::LayerPausePresenter;
using KVL7::LayerSettingPresenter;
using KVL7::PageHomePresenter;

// Runs the same checks on the pause layer and the settings layer, with a bool choosing which one
// is opened and read. Open loads the scene and reaches the layer by button or back key. The tests
// then press its buttons or set its slider and compare three places: the view, the GameSettings
// store and the running race. Every test begins with a scene load, since the presenters, the user
// and the camera are looked up in the scene that is running.
class PauseAndSettings : public HomeScreensTest {
protected:
    // Opens a layer the way a player reaches it: settings from the home page, pause from a
    // running race with the back key.
    void Open(bool pause) {
        // Each call loads the scene again, so a test may call Open repeatedly. What earlier passes
        // stored is not reset here.
        LoadScene();
        if (pause) {
            ASSERT_TRUE(Press("btnStartGame"));
            Frames(30);
            EscapeKey();
            // ASSERT macros need a void function, and a failure leaves only Open; the calling test
            // goes on from its next line.
            ASSERT_TRUE(LayerPausePresenter::Instance()->IsVisible());
        } else {
            ASSERT_TRUE(Press("btnSetting"));
            ASSERT_TRUE(LayerSettingPresenter::Instance()->IsVisible());
        }
        Frames(1);  // laid out for presses
    }
    void EscapeKey() {
        auto script = std::make_shared<ScriptedInput>();
        script->KeyPress(KeyCode::Escape);
        // The script stays in place for the three frames that handle the key and is then taken
        // out, so later frames run without it.
        Input::SetScript(script);
        Frames(3);
        Input::SetScript(nullptr);
    }
    static kr::ViewMonoBase* View(bool pause) {
        // The two layers have different view types. Returning their common base lets
        // SettingsSwitches read either one.
        if (pause) return LayerPausePresenter::Instance()->typedView();
        return LayerSettingPresenter::Instance()->typedView();
    }
    static ui::Slider* Slider(bool pause) {
        if (pause) return LayerPausePresenter::Instance()->typedView()->sensitivitySlider.get();
        return LayerSettingPresenter::Instance()->typedView()->sensitivitySlider.get();
    }
    // Builds a new reader over the current view on each call. The layer's view must exist, because
    // the pointer is dereferenced.
    static KVL7::SettingsSwitches Switches(bool pause) { return KVL7::SettingsSwitches(*View(pause)); }
};

// Ties one button to its two read-outs: the stored value and what the view shows. The second is a
// pointer to a member, so it has to be called on a SettingsSwitches object.
struct Toggle {
    const char* button;
    int (*stored)();
    bool (KVL7::SettingsSwitches::*shown)() const;
};
const Toggle kToggles[] = {
    {"btnVolume", &GameSettings::SoundSwitch, &KVL7::SettingsSwitches::IsVolumeOn},
    {"btnMusic", &GameSettings::MusicSwitch, &KVL7::SettingsSwitches::IsMusicOn},
    {"btnVibration", &GameSettings::VibrateSwitch, &KVL7::SettingsSwitches::IsVibrationOn},
};

TEST_F(PauseAndSettings, FreshInstallShowsEverythingOnAndTheSliderInTheMiddle) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "settings");
        Open(pause);
        KVL7::SettingsSwitches s = Switches(pause);
        EXPECT_TRUE(s.IsVolumeOn());
        EXPECT_TRUE(s.IsMusicOn());
        EXPECT_TRUE(s.IsVibrationOn());
        ASSERT_NE(Slider(pause), nullptr);
        EXPECT_FLOAT_EQ(Slider(pause)->value(), 0.5f);
    }
}

TEST_F(PauseAndSettings, EachSwitchIsStoredAtOnceAndBackOnTheSecondPress) {
    // The second press puts each switch back to 1, so the pause pass starts from the same store as
    // the settings pass.
    for (bool pause : {false, true}) {
        Open(pause);
        for (const Toggle& t : kToggles) {
            SCOPED_TRACE(std::string(pause ? "pause " : "settings ") + t.button);
            ASSERT_TRUE(Press(t.button));
            EXPECT_EQ(t.stored(), 0);
            EXPECT_FALSE((Switches(pause).*t.shown)());
            ASSERT_TRUE(Press(t.button));
            EXPECT_EQ(t.stored(), 1);
            EXPECT_TRUE((Switches(pause).*t.shown)());
        }
    }
}

TEST_F(PauseAndSettings, MusicSwitchMutesThePlayerAtOnce) {
    Open(false);
    AudioSource* music = BgmSound::GetInstance()->bgmSource.get();
    ASSERT_NE(music, nullptr);
    // No frames run between the presses and these checks, so the press itself has to change the
    // mute flag.
    EXPECT_FALSE(music->mute());
    ASSERT_TRUE(Press("btnMusic"));
    EXPECT_TRUE(music->mute());
    ASSERT_TRUE(Press("btnMusic"));
    EXPECT_FALSE(music->mute());
}

TEST_F(PauseAndSettings, SliderSetsTheSteeringSensitivityEvenWhilePaused) {
    // The three points lie on stored = slider + 0.5: 0.25 gives 0.75, and the ends give 0.5 and
    // 1.5.
    struct Case {
        float slider, stored;
    } cases[] = {{0.0f, 0.5f}, {1.0f, 1.5f}, {0.25f, 0.75f}};
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Slider(true)->SetValue(c.slider);
        EXPECT_FLOAT_EQ(GameSettings::SensitivityValue(), c.stored);
        // The race reads its own static copy, so the stored value and this one must change
        // together, without a frame in between.
        EXPECT_FLOAT_EQ(RunManager::sensitivityValue, c.stored);
    }
}

TEST_F(PauseAndSettings, SettingsSurviveARestart) {
    Open(false);
    ASSERT_TRUE(Press("btnVolume"));
    ASSERT_TRUE(Press("btnVibration"));
    Slider(false)->SetValue(0.9f);
    // The preferences are reopened before the engine goes down and comes up, and Open then loads a
    // new scene, so the switches and slider below must be filled from the store.
    data_.ReopenPrefs();
    Engine::Shutdown();
    Engine::Init({});
    Open(false);
    KVL7::SettingsSwitches s = Switches(false);
    EXPECT_FALSE(s.IsVolumeOn());
    // Music was not pressed, so it shows that storing the other two switches leaves it alone.
    EXPECT_TRUE(s.IsMusicOn());
    EXPECT_FALSE(s.IsVibrationOn());
    // By the mapping tested above, 0.9 stands for a sensitivity of 1.4. Compared with a tolerance
    // because converting there and back can round.
    EXPECT_NEAR(Slider(false)->value(), 0.9f, 1e-5f);
}

TEST_F(PauseAndSettings, PauseFreezesTheRaceAndResumeContinuesIt) {
    Open(true);
    // Movement runs on the smoothed frame time, which eases to 0 over a few frames.
    const float paused = User()->transform()->position().z;
    Frames(60);
    const float z = User()->transform()->position().z;
    // The first 60 frames may still drift by less than one unit while the smoothed time runs out.
    // The next 60 must not move the user at all, so z is taken between them.
    EXPECT_LT(z - paused, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(User()->transform()->position().z, z);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The camera keeps a time scale of its own, apart from the engine's, and pausing has to stop
    // both.
    EXPECT_FLOAT_EQ(CameraFollow::get()->timeScale, 0.0f);
    ASSERT_TRUE(Press("btnContinue"));
    EXPECT_FALSE(LayerPausePresenter::Instance()->IsVisible());
    Frames(60);
    EXPECT_GT(User()->transform()->position().z, z + 1.0f);
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::RACING);
}

TEST_F(PauseAndSettings, BackKeyOnThePauseLayerResumes) {
    Open(true);
    // The same key that opened the layer in Open now closes it.
    EscapeKey();
    EXPECT_FALSE(LayerPausePresenter::Instance()->IsVisible());
    EXPECT_FLOAT_EQ(CameraFollow::get()->timeScale, 1.0f);
}

TEST_F(PauseAndSettings, BackKeyOnTheHomePageDoesNothing) {
    LoadScene();
    EscapeKey();
    EXPECT_TRUE(PageHomePresenter::Instance()->IsVisible());
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
    // Called directly as well, because the return value tells that there was nothing to go back
    // from.
    EXPECT_FALSE(KVL7::RaceBackKey::Back());
}

TEST_F(PauseAndSettings, HomeFromThePauseLayerReloadsTheSceneOnTheHomePage) {
    Open(true);
    ASSERT_TRUE(Press("btnHome"));
    Frames(3);
    EXPECT_TRUE(PageHomePresenter::Instance()->IsVisible());
    EXPECT_EQ(User()->state, Runner_Player::RunnerState::IDLE);
    // The pause had set this to 0, and it must not carry over into the reloaded scene.
    EXPECT_FLOAT_EQ(CameraFollow::get()->timeScale, 1.0f);
}

}  // namespace
}  // namespace kr::test
