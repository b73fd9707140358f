// The null backend stands in for the device in every headless run, so its bookkeeping of
// what plays must match what a device would do, frame by frame.
#include <gtest/gtest.h>

#include "engine/audio/null_audio_backend.h"

namespace kr {
namespace {

AudioClipPtr Clip(const char* name, float seconds, int rate = 1000) {
    // The length in samples follows the rate, and zero seconds asks for no samples at all, which
    // the empty-clip check relies on.
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f), 1, rate);
}

TEST(AudioNullBackend, OneShotsEndAfterTheirLengthScaledByPitch) {
    struct Case {
        float pitch;
        float stillPlayingAt, stoppedAt;
    };
    // Playing time is length over pitch: 0.5 s lasts 0.5 s at pitch 1, 0.25 s at 2 and 1 s at 0.5.
    // Each row looks 0.05 s before and after that end.
    const Case cases[] = {{1.0f, 0.45f, 0.55f}, {2.0f, 0.2f, 0.3f}, {0.5f, 0.95f, 1.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        NullAudioBackend b;
        const VoiceId v = b.Play(Clip("beep", 0.5f), {.volume = 1.0f, .pitch = c.pitch});
        // Zero is the id returned when nothing was started.
        ASSERT_NE(v, 0u);
        b.Update(c.stillPlayingAt);
        EXPECT_TRUE(b.IsPlaying(v));
        // Update takes the time passed since the last call, so only the difference is added to
        // reach the stop time.
        b.Update(c.stoppedAt - c.stillPlayingAt);
        EXPECT_FALSE(b.IsPlaying(v));
        EXPECT_TRUE(b.voices().empty());
    }
}

TEST(AudioNullBackend, LoopsPlayUntilStoppedAndWrapTheirTime) {
    NullAudioBackend b;
    auto hum = Clip("hum", 1.0f);
    const VoiceId v = b.Play(hum, {.volume = 0.7f, .loop = true});
    for (int i = 0; i < 25; ++i) b.Update(0.1f);
    ASSERT_TRUE(b.IsPlaying(v));
    // 25 steps of 0.1 s make 2.5 s, which is two full rounds of the 1 s clip plus 0.5 s. The
    // tolerance absorbs the rounding of repeated adding.
    EXPECT_NEAR(b.PlaybackTime(v), 0.5f, 1e-3);
    const auto voices = b.voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, hum);
    EXPECT_TRUE(voices[0].params.loop);
    EXPECT_FLOAT_EQ(voices[0].params.volume, 0.7f);
    b.Stop(v);
    EXPECT_FALSE(b.IsPlaying(v));
    // A voice that is gone reports -1, because zero is a valid position in a clip.
    EXPECT_EQ(b.PlaybackTime(v), -1.0f);
}

TEST(AudioNullBackend, VolumeIsClampedAndChangesWhilePlaying) {
    NullAudioBackend b;
    // Volume is held between 0 and 1 both at the start and on later changes: 3 becomes 1, and -1
    // becomes 0.
    const VoiceId v = b.Play(Clip("a", 1.0f), {.volume = 3.0f});
    EXPECT_FLOAT_EQ(b.voices()[0].params.volume, 1.0f);
    b.SetVolume(v, 0.25f);
    EXPECT_FLOAT_EQ(b.voices()[0].params.volume, 0.25f);
    b.SetVolume(v, -1.0f);
    EXPECT_FLOAT_EQ(b.voices()[0].params.volume, 0.0f);
}

TEST(AudioNullBackend, DropsSoundsBeyondTheVoiceLimitAndEmptyClips) {
    NullAudioBackend b;
    auto c = Clip("a", 1.0f);
    // No time passes in this test, so none of these voices ends and the limit is really reached.
    for (int i = 0; i < kMaxVoices; ++i) ASSERT_NE(b.Play(c, {}), 0u) << i;
    EXPECT_EQ(b.Play(c, {}), 0u);
    EXPECT_EQ(b.Play(nullptr, {}), 0u);
    // Clearing the voices first makes sure the empty clip is refused for being empty and not for
    // lack of room. The last Play confirms that there was room.
    b.StopAll();
    EXPECT_EQ(b.Play(Clip("empty", 0.0f), {}), 0u);
    EXPECT_NE(b.Play(c, {}), 0u);
}

TEST(AudioNullBackend, MusicLoopsOrEndsAndANewTrackReplacesTheOld) {
    NullAudioBackend b;
    auto menu = Clip("menu", 2.0f);
    auto race = Clip("race", 2.0f);
    b.PlayMusic(menu, true, 0.5f);
    b.Update(5.0f);
    EXPECT_TRUE(b.IsMusicPlaying());
    EXPECT_EQ(b.musicClip(), menu);
    EXPECT_TRUE(b.musicLoops());
    EXPECT_FLOAT_EQ(b.musicVolume(), 0.5f);
    b.PlayMusic(race, false, 1.0f);
    EXPECT_EQ(b.musicClip(), race);
    // The new track counts from its own start, not from the 5 s already played: it is still on at
    // 1.9 s and over at 2.1 s of its 2 s.
    b.Update(1.9f);
    EXPECT_TRUE(b.IsMusicPlaying());
    b.Update(0.2f);
    EXPECT_FALSE(b.IsMusicPlaying());
    // A track that ends by itself also clears the current clip, with no StopMusic call.
    EXPECT_EQ(b.musicClip(), nullptr);
    b.PlayMusic(menu, true, 1.0f);
    b.StopMusic();
    EXPECT_FALSE(b.IsMusicPlaying());
}

TEST(AudioNullBackend, VoiceIdsAreNeverReused) {
    // Two backends are alive at once, so ids have to be unique across both. A stale id kept from
    // one can then never match a voice of the other.
    NullAudioBackend a;
    NullAudioBackend b;
    auto c = Clip("a", 1.0f);
    const VoiceId first = a.Play(c, {});
    const VoiceId second = b.Play(c, {});
    EXPECT_NE(first, second);
    EXPECT_FALSE(b.IsPlaying(first));
}

}  // namespace
}  // namespace kr
