/*
 * Builds clips from raw samples, 16-bit data and synthesised signals, then sends them through WAV
 * files and back. Bad input in memory yields a null clip. File failures yield an error text
 * instead: SaveWav returns it directly, with an empty string for success, while LoadAudioClip
 * returns it beside a null clip. The disk tests get their paths from TempPath and delete what they
 * wrote.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/audio/clip_file.h"
#include "engine/audio/synth/presets.h"

namespace kr {
namespace {

// The process id keeps test runs going on at the same time from overwriting each other's files.
// The given name goes last so that its extension, which the loader reports on, stays at the end of
// the path.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kr_audio_test_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(AudioClip, CreationChecksItsShape) {
    EXPECT_NE(AudioClip::Create("ok", {0, 0, 0, 0}, 2, 22050), nullptr);
    // Samples must fill whole frames, so three samples in two channels are refused. Six channels
    // are refused even though six samples divide evenly, and so is a rate of zero.
    EXPECT_EQ(AudioClip::Create("odd", {0, 0, 0}, 2, 22050), nullptr);
    EXPECT_EQ(AudioClip::Create("surround", {0, 0, 0, 0, 0, 0}, 6, 22050), nullptr);
    EXPECT_EQ(AudioClip::Create("norate", {0}, 1, 0), nullptr);
    // Four values in two channels make two frames. Sample (frame 0, channel 1) is 16384 / 32768 =
    // 0.5, and (1, 0) is -32768 / 32768 = -1.
    const int16_t pcm[] = {0, 16384, -32768, 32767};
    auto c = AudioClip::FromInt16("pcm", pcm, 2, 8000);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frames(), 2u);
    EXPECT_FLOAT_EQ(c->sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(c->sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(c->length(), 2.0f / 8000.0f);
    // Ids belong to the clip object, not its content: the same name and data still give a
    // different id.
    EXPECT_NE(c->id(), AudioClip::FromInt16("pcm", pcm, 2, 8000)->id());
}

TEST(AudioClip, StereoFromTwoSignalsInterleavesAndPads) {
    synth::Signal l, r;
    l.sampleRate = r.sampleRate = 8000;
    l.samples = {0.1f, 0.2f, 0.3f};
    // The right side has one sample against three on the left, so its frames 1 and 2 must be
    // filled with silence.
    r.samples = {-0.1f};
    auto c = AudioClip::FromStereo("lr", l, r);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->channels(), 2);
    EXPECT_EQ(c->frames(), 3u);
    EXPECT_FLOAT_EQ(c->sample(0, 1), -0.1f);
    EXPECT_FLOAT_EQ(c->sample(2, 0), 0.3f);
    EXPECT_FLOAT_EQ(c->sample(2, 1), 0.0f);
    // Signals of different rates are refused rather than resampled.
    r.sampleRate = 44100;
    EXPECT_EQ(AudioClip::FromStereo("bad", l, r), nullptr);
}

TEST(AudioClipFile, WavRoundTripKeepsTheSamples) {
    const auto clip = AudioClip::FromSignal("thump", synth::presets::HitThump());
    ASSERT_NE(clip, nullptr);
    const std::string path = TempPath("thump.wav");
    ASSERT_EQ(SaveWav(*clip, path), "");
    // 44-byte header plus 16-bit mono samples.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * clip->frames());
    const AudioClipLoad back = LoadAudioClip(path);
    ASSERT_TRUE(back.clip) << back.error;
    // The loaded clip takes its name from the file, prefix and process id included, not from the
    // "thump" it was saved under.
    EXPECT_EQ(back.clip->name(), std::filesystem::path(path).stem().string());
    EXPECT_EQ(back.clip->channels(), 1);
    EXPECT_EQ(back.clip->frequency(), 44100);
    ASSERT_EQ(back.clip->frames(), clip->frames());
    for (size_t i = 0; i < clip->frames(); i += 97) {
        // One 16-bit step is 1/32768, so this allows about two steps of rounding.
        ASSERT_NEAR(back.clip->sample(i, 0), clip->sample(i, 0), 1.0f / 16000.0f) << i;
    }
    std::filesystem::remove(path);
}

TEST(AudioClipFile, StereoWavKeepsBothChannels) {
    auto clip = AudioClip::Create("lr", {0.5f, -0.25f, 0.0f, 1.0f}, 2, 22050);
    const std::string path = TempPath("lr.wav");
    ASSERT_EQ(SaveWav(*clip, path), "");
    const AudioClipLoad back = LoadAudioClip(path);
    ASSERT_TRUE(back.clip) << back.error;
    EXPECT_EQ(back.clip->channels(), 2);
    EXPECT_EQ(back.clip->frequency(), 22050);
    EXPECT_NEAR(back.clip->sample(0, 0), 0.5f, 1e-4);
    EXPECT_NEAR(back.clip->sample(0, 1), -0.25f, 1e-4);
    // The largest 16-bit sample is 32767, so full scale may come back about 0.00003 short, well
    // inside the tolerance.
    EXPECT_NEAR(back.clip->sample(1, 1), 1.0f, 1e-4);
    std::filesystem::remove(path);
}

TEST(AudioClipFile, ErrorsNameTheFile) {
    const std::string junkWav = TempPath("junk.wav");
    const std::string junkOgg = TempPath("junk.ogg");
    const std::string mp3 = TempPath("song.mp3");
    // These files must exist, so that loading fails on their content or extension and not as a
    // missing file.
    for (const std::string& p : {junkWav, junkOgg, mp3}) std::ofstream(p) << "this is not sound";
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {TempPath("missing.wav"), "no such file"},
        {junkWav, "not a readable WAV file"},
        {junkOgg, "not a readable Ogg Vorbis file"},
        {mp3, "unknown sound format '.mp3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const AudioClipLoad r = LoadAudioClip(c.path);
        EXPECT_EQ(r.clip, nullptr);
        EXPECT_NE(r.error.find("'" + c.path + "'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    EXPECT_NE(SaveWav(*AudioClip::Create("x", {0}, 1, 8000), "/nonexistent-dir/x.wav").find("/nonexistent-dir/x.wav"),
              std::string::npos);
    for (const std::string& p : {junkWav, junkOgg, mp3}) std::filesystem::remove(p);
}

}  // namespace
}  // namespace kr
