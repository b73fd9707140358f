// The music player from its resource, across scene loads, with the music switch.
#include "game/camera_fx/bgm_sound.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/core/scene_manager.h"
#include "fx_fixture.h"
#include "game/camera_fx/game_sounds.h"
#include "game/camera_fx/music_tracks.h"
#include "game/data/game_settings.h"

namespace kr {
namespace {

// The tracks are made only for an audio device: these tests stand the null backend in for one.
class BgmSoundTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // Goes in before a test asks for the player, because the device flag decides whether
        // tracks are made at all.
        Audio::SetBackend(std::make_unique<NullAudioBackend>(), /*device=*/true);
    }
};

TEST_F(BgmSoundTest, ComesFromItsResourceWithBothTracks) {
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(BgmSound::GetInstance(), bgm);
    // The tracks are made on a worker, so the clip fields can be relied on only after this wait.
    bgm->WaitForTracks();
    ASSERT_TRUE(bgm->RacingBgm);
    ASSERT_TRUE(bgm->MMIBgm);
    EXPECT_NE(bgm->RacingBgm, bgm->MMIBgm);
    ASSERT_TRUE(bgm->bgmSource);
    EXPECT_FALSE(bgm->bgmSource->isPlaying());
}

TEST_F(BgmSoundTest, PlaysTheRightTrackAndDoesNotRestartIt) {
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    bgm->WaitForTracks();
    bgm->PlayBackgroundMusic(false);
    EXPECT_EQ(bgm->bgmSource->clip(), bgm->MMIBgm);
    EXPECT_TRUE(bgm->bgmSource->isPlaying());
    EXPECT_TRUE(bgm->bgmSource->loop());
    bgm->PlayBackgroundMusic(true);
    EXPECT_EQ(bgm->bgmSource->clip(), bgm->RacingBgm);
    RunFor(1.0f);
    // Finds the backend voice that plays the race clip, with 0 for none. The id tells a restart
    // from a track that plays on; clip() and isPlaying() would read the same after both.
    auto voiceOf = [&] {
        for (const VoiceInfo& v : Audio::backend().voices())
            if (v.clip == bgm->RacingBgm) return v.id;
        return VoiceId{0};
    };
    const VoiceId playing = voiceOf();
    ASSERT_NE(playing, 0u);
    bgm->PlayBackgroundMusic(true);
    EXPECT_EQ(voiceOf(), playing);
}

TEST_F(BgmSoundTest, MusicSwitchMutesAndUnmutes) {
    struct Case {
        int stored;
        bool muted;
    };
    // The rows build on each other: 0, 1, 0 takes the mute both ways on one playing source, and 3
    // shows that a stored value other than 1 also counts as on.
    const Case cases[] = {{0, true}, {1, false}, {0, true}, {3, false}};
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    bgm->WaitForTracks();
    bgm->PlayBackgroundMusic(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameSettings::SetMusicSwitch(c.stored);
        // The call takes no argument, so the new value has to be stored before it.
        bgm->OnMusicSettingChanged();
        EXPECT_EQ(bgm->bgmSource->mute(), c.muted);
        EXPECT_TRUE(bgm->bgmSource->isPlaying());  // a muted track plays on silently
    }
    // A track started with the switch off starts muted.
    GameSettings::SetMusicSwitch(0);
    // The last row left the source unmuted and OnMusicSettingChanged is not called here, so the
    // mute has to come from the stored switch as the race track starts.
    bgm->PlayBackgroundMusic(true);
    EXPECT_TRUE(bgm->bgmSource->mute());
}

TEST_F(BgmSoundTest, SurvivesSceneLoadsAndKeepsPlaying) {
    SceneManager::RegisterScene("CamFxA", [](Scene&) { GameObject::Create("ThingA"); });
    SceneManager::RegisterScene("CamFxB", [](Scene&) { GameObject::Create("ThingB"); });
    SceneManager::LoadScene("CamFxA");
    Frames(1);
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    bgm->WaitForTracks();
    bgm->PlayBackgroundMusic(false);
    for (const char* scene : {"CamFxB", "CamFxA", "CamFxB"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        Frames(2);
        EXPECT_EQ(BgmSound::GetInstance(), bgm);
        EXPECT_TRUE(bgm->bgmSource->isPlaying());
        EXPECT_EQ(bgm->bgmSource->clip(), bgm->MMIBgm);
    }
    // The loop ends in CamFxB, so ThingA gone and ThingB present prove that the scenes were really
    // replaced. Without this the player could seem to survive loads that never took place.
    EXPECT_EQ(GameObject::Find("ThingA"), nullptr);
    EXPECT_NE(GameObject::Find("ThingB"), nullptr);
}

// Asked for before the tracks are made, the latest request starts once its track is ready.
TEST_F(BgmSoundTest, ARequestWaitsForItsTrackAndTheLatestWins) {
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    bgm->PlayBackgroundMusic(false);
    bgm->PlayBackgroundMusic(true);
    AudioClipPtr race = GameSounds::Music(SoundNames::MUSIC_RACE);  // waits for the worker
    ASSERT_TRUE(race);
    // A finished clip is not yet a playing one: the player needs a frame to take up its pending
    // request.
    Frames(1);
    EXPECT_FALSE(bgm->pending());
    // The menu track was asked for first, so ending on the race clip shows that the second request
    // replaced it.
    EXPECT_EQ(bgm->bgmSource->clip(), race);
    EXPECT_TRUE(bgm->bgmSource->isPlaying());
    EXPECT_EQ(bgm->RacingBgm, race);
}

// Headless nobody hears the music: the player takes requests and mutes, but no track is made
// and nothing waits for one.
TEST_F(FxTest, WithoutADeviceNoTrackIsMadeAndNothingWaits) {
    // The test sits on FxTest itself, so the null backend with its device flag is not put in.
    // MusicStarted must still be false here, or the same check at the end would say nothing about
    // this player.
    ASSERT_FALSE(GameSounds::MusicStarted()) << "needs a process of its own, as ctest gives each test";
    BgmSound* bgm = BgmSound::GetInstance();
    ASSERT_NE(bgm, nullptr);
    for (bool racing : {false, true}) {
        bgm->PlayBackgroundMusic(racing);
        EXPECT_FALSE(bgm->pending());
    }
    // No track will ever come, so this has to return without waiting for one.
    bgm->WaitForTracks();
    Frames(3);
    EXPECT_FALSE(bgm->RacingBgm);
    EXPECT_FALSE(bgm->MMIBgm);
    EXPECT_FALSE(bgm->bgmSource->clip());
    GameSettings::SetMusicSwitch(0);
    bgm->OnMusicSettingChanged();
    EXPECT_TRUE(bgm->bgmSource->mute());
    EXPECT_FALSE(GameSounds::MusicStarted());
}

TEST(MusicTracksTest, EveryTrackFillsWholeBarsAndTheSongsLastTwentyToFortySeconds) {
    struct Case {
        const char* name;
        synth::Song song;
        int bars;
    };
    const Case cases[] = {{"menu", music::MenuSong(), 12}, {"race", music::RaceSong(), 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const synth::Track& t : c.song.tracks) {
            SCOPED_TRACE(t.name);
            for (const synth::Pattern& p : t.patterns) EXPECT_FLOAT_EQ(p.lengthBeats, 4.0f);
            // With four beats to a bar, each menu track must come to 48 beats and each race track
            // to 64. Equal lengths let all tracks of a song reach the loop point together.
            EXPECT_FLOAT_EQ(synth::TrackBeats(t), 4.0f * c.bars);
        }
        // The bar counts tie these limits to the tempo. At one steady tempo, 48 beats fit into 20
        // to 40 seconds at 72 to 144 beats a minute, and 64 beats at 96 to 192.
        const float seconds = synth::SongSeconds(c.song);
        EXPECT_GE(seconds, 20.0f);
        EXPECT_LE(seconds, 40.0f);
    }
}

TEST(MusicTracksTest, TracksAreStereoLoopsThatAreNeitherSilentNorClipped) {
    GameSounds::RegisterMusic();
    for (const char* name : {SoundNames::MUSIC_MENU, SoundNames::MUSIC_RACE}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 20.0f);
        EXPECT_LE(clip->length(), 40.0f);
        float peak = 0.0f;
        double sum = 0.0;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::fabs(s));
            sum += double(s) * s;
        }
        // The mean runs over the whole clip, so one that is silent but for a few loud samples
        // fails the lower limit, which a check on the peak would miss.
        const double rms = std::sqrt(sum / clip->samples().size());
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(rms, 0.05);
        // The loop point: the last and first frames are close, so the repeat does not click.
        const size_t n = clip->frames();
        // Each channel is compared with itself across the seam: a last sample of 0.2 and a first
        // of -0.1 differ by 0.3 and fail.
        for (int ch = 0; ch < 2; ++ch) EXPECT_LT(std::fabs(clip->sample(n - 1, ch) - clip->sample(0, ch)), 0.25f);
    }
}

}  // namespace
}  // namespace kr
