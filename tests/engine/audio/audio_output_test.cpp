// Opening the output: the device when there is one, the null backend with one warning when
// there is none, and the SDL_mixer backend's own bookkeeping on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/music.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/synth/presets.h"
#include "engine/core/log.h"

namespace kr {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        Audio::Shutdown();
        if (old_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

TEST(AudioOutput, NoDeviceFallsBackToSilenceWithOneWarning) {
    AudioDriver driver("no_such_audio_driver");
    LogCapture log;
    Audio::Init(AudioOutput::Device);
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_STREQ(Audio::backend().name(), "null");
    EXPECT_EQ(log.CountLevel(LogLevel::Warn), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "audio:"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    // And the game goes on: sounds are tracked as if they played.
    auto clip = AudioClip::FromSignal("chime", synth::presets::CoinChime());
    const VoiceId v = Audio::backend().Play(clip, {});
    EXPECT_TRUE(Audio::backend().IsPlaying(v));
}

TEST(AudioOutput, HeadlessNeverTouchesTheDeviceAndSaysNothing) {
    AudioDriver driver("no_such_audio_driver");
    LogCapture log;
    Audio::Init(AudioOutput::Headless);
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_STREQ(Audio::backend().name(), "null");
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(AudioOutput, DummyDriverOpensTheMixerBackend) {
    AudioDriver driver("dummy");
    LogCapture log;
    Audio::Init(AudioOutput::Device);
    ASSERT_TRUE(Audio::hasDevice()) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_STREQ(Audio::backend().name(), "sdl_mixer");
    EXPECT_EQ(log.CountLevel(LogLevel::Warn), 0);

    AudioBackend& b = Audio::backend();
    auto hum = AudioClip::FromSignal("hum", synth::presets::EngineHumLoop());
    const VoiceId loop = b.Play(hum, {.volume = 0.5f, .pitch = 1.5f, .loop = true});
    ASSERT_NE(loop, 0u);
    b.Update(0.0f);
    EXPECT_TRUE(b.IsPlaying(loop));
    ASSERT_EQ(b.voices().size(), 1u);
    EXPECT_EQ(b.voices()[0].clip, hum);
    EXPECT_TRUE(b.voices()[0].params.loop);
    b.SetVolume(loop, 0.1f);
    EXPECT_FLOAT_EQ(b.voices()[0].params.volume, 0.1f);
    b.Stop(loop);
    EXPECT_FALSE(b.IsPlaying(loop));
    b.Update(0.0f);
    EXPECT_TRUE(b.voices().empty());

    // Every channel busy: the next sound is dropped, not queued.
    for (int i = 0; i < kMaxVoices; ++i) ASSERT_NE(b.Play(hum, {.loop = true}), 0u) << i;
    EXPECT_EQ(b.Play(hum, {.loop = true}), 0u);
    b.StopAll();
    EXPECT_TRUE(b.voices().empty());

    auto track = AudioClip::FromSignal("track", synth::presets::MusicLoop());
    Music::Play(track);
    EXPECT_TRUE(Music::isPlaying());
    EXPECT_EQ(Music::clip(), track);
    Music::setMute(true);
    EXPECT_TRUE(Music::isPlaying()) << "muted music keeps its place";
    Music::setMute(false);
    Music::Stop();
    EXPECT_FALSE(Music::isPlaying());
    EXPECT_EQ(Music::clip(), nullptr);
}

}  // namespace
}  // namespace kr
