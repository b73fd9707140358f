/*
 * Covers looking up audio clips by name: registered in code, loaded from a file in the search
 * folder, or failing with a logged error. The registry and its search folder are static and shared
 * by the whole process, so every test works in its own temporary folder and the fixture puts the
 * old setting back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_file.h"
#include "engine/core/log.h"

namespace kr {
namespace {

namespace fs = std::filesystem;

class AudioClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = AudioClips::searchDir();
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("kr_audio_clips_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // One level below dir_, which leaves room for a file that exists but lies outside the
        // search folder.
        root_ = dir_ / "sounds";
        fs::create_directories(root_ / "sfx");
        AudioClips::SetSearchDir(root_.string());
    }
    void TearDown() override {
        AudioClips::Clear();
        AudioClips::SetSearchDir(oldDir_);
        fs::remove_all(dir_);
    }
    std::string oldDir_;
    fs::path dir_;
    fs::path root_;
};

TEST_F(AudioClipsTest, RegisteredClipsAreFoundByName) {
    auto clip = AudioClip::Create("chime", {0.1f, 0.2f}, 1, 8000);
    AudioClips::Register("sfx/chime", clip);
    EXPECT_TRUE(AudioClips::Has("sfx/chime"));
    EXPECT_EQ(AudioClips::Find("sfx/chime"), clip);
    EXPECT_EQ(AudioClips::Names(), std::vector<std::string>{"sfx/chime"});
    // Registering a null clip removes the name.
    AudioClips::Register("sfx/chime", nullptr);
    EXPECT_FALSE(AudioClips::Has("sfx/chime"));
}

TEST_F(AudioClipsTest, AnUnregisteredNameLoadsItsFileOnce) {
    auto clip = AudioClip::Create("horn", {0.5f, -0.5f, 0.25f}, 1, 8000);
    ASSERT_EQ(SaveWav(*clip, (root_ / "sfx/horn.wav").string()), "");
    const AudioClipPtr found = AudioClips::Find("sfx/horn");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->frames(), 3u);
    EXPECT_NEAR(found->sample(1, 0), -0.5f, 1e-4);
    // With the file gone, the second lookup can succeed only from memory.
    fs::remove(root_ / "sfx/horn.wav");
    EXPECT_EQ(AudioClips::Find("sfx/horn"), found) << "kept after the first load";
}

TEST_F(AudioClipsTest, FailuresNameTheClipOrTheFile) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the lookup.
    std::ofstream(root_ / "sfx/broken.ogg") << "not vorbis";
    // A real sound just outside the folder must still not be reachable.
    auto clip = AudioClip::Create("outside", {0.5f}, 1, 8000);
    ASSERT_EQ(SaveWav(*clip, (dir_ / "outside.wav").string()), "");
    struct Case {
        std::string name;
        std::string mustMention;
    };
    const Case cases[] = {
        {"sfx/missing", "audio clip 'sfx/missing' is not registered"},
        {"sfx/broken", (root_ / "sfx/broken.ogg").string()},
        {"../outside", "audio clip '../outside' is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an earlier error cannot satisfy a later check.
        LogCapture log;
        EXPECT_EQ(AudioClips::Find(c.name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.mustMention)) << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

}  // namespace
}  // namespace kr
