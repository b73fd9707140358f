// The start-up check of an installed content tree against its manifest: every fault is one
// error line naming the file, and a sound tree passes silently.
#include "engine/core/content_directory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/core/log.h"

namespace kr::test {
namespace {

namespace fs = std::filesystem;

// Builds a small content tree with a matching manifest for a test to damage. The members are
// public because the damage functions below reach them through a ContentCheck&, which a derived
// test class may not do with protected ones.
class ContentCheck : public ::testing::Test {
public:
    // Clears the directory first, as it is also called again in mid-test to repair a damaged tree.
    // The process id in the name keeps parallel runs apart. The manifest sizes must match the
    // texts written here: ["SceneTest"] is 13 bytes, and the sound is 40 letters, not real WAV
    // data, which is enough for the check to pass.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kr_content_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        Write("scenes/build.json", "[\"SceneTest\"]");
        Write("sounds/hit.wav", std::string(40, 'w'));
        Write("content.manifest", "13 scenes/build.json\n40 sounds/hit.wav\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces the whole file. Binary mode keeps the byte count equal to the text's length, which
    // the manifest sizes rely on, and the temporary stream closes the file before the check reads
    // it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(ContentCheck, ASoundTreePassesWithoutALine) {
    LogCapture log;
    EXPECT_TRUE(ContentDirectory::CheckTree(root_, true));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ContentCheck, EachFaultIsOneErrorLineNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(ContentCheck&)> damage;
        std::string expected;  // in the one error line
    };
    const std::string root = root_.string();
    // The garbled JSON swaps the last bracket for a brace and so stays at 13 bytes: the size
    // agrees and only parsing can find the fault.
    const Case cases[] = {
        {"a listed file is gone", [](ContentCheck& t) { fs::remove(t.root_ / "sounds/hit.wav"); },
         root + "/sounds/hit.wav is missing"},
        {"a file is cut short", [](ContentCheck& t) { t.Write("sounds/hit.wav", "ww"); },
         root + "/sounds/hit.wav is damaged: 2 bytes where the installed copy had 40"},
        {"a JSON file is garbled at its size", [](ContentCheck& t) { t.Write("scenes/build.json", "[\"SceneTest\"}"); },
         root + "/scenes/build.json is damaged: "},
        {"the manifest is gone", [](ContentCheck& t) { fs::remove(t.root_ / "content.manifest"); },
         root + "/content.manifest is missing"},
        {"the manifest lists nothing", [](ContentCheck& t) { t.Write("content.manifest", "\n"); },
         root + "/content.manifest lists no files"},
        {"a manifest line is not size and path", [](ContentCheck& t) { t.Write("content.manifest", "big scenes/build.json\n"); },
         root + "/content.manifest: the line \"big scenes/build.json\" is not"},
        {"a manifest path climbs out", [](ContentCheck& t) { t.Write("content.manifest", "4 ../../etc/passwd\n"); },
         "is outside the content directory"},
        {"the tree is not there", [](ContentCheck& t) { fs::remove_all(t.root_); }, root + " is not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a sound tree again, because the case before left its damage behind.
        SetUp();
        c.damage(*this);
        LogCapture log;
        EXPECT_FALSE(ContentDirectory::CheckTree(root_, true));
        // Exactly one, so a fault must not set off further errors. Stopping here on a mismatch
        // also keeps the message below from reading the last line of an empty log.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << log.lines().back().text;
    }
}

// A tree run from the sources has no manifest and needs none; a listed tree is still checked.
TEST_F(ContentCheck, OnlyAnInstalledTreeNeedsItsManifest) {
    fs::remove(root_ / "content.manifest");
    EXPECT_TRUE(ContentDirectory::CheckTree(root_, false));
    EXPECT_FALSE(ContentDirectory::CheckTree(root_, true));
}

TEST(ContentDirectoryTest, TheBuildTreeReadsTheSourceAssets) {
    // The expected origin and root hold only while this environment variable is unset.
    if (std::getenv(ContentDirectory::kEnvironment)) GTEST_SKIP() << ContentDirectory::kEnvironment << " is set";
    EXPECT_EQ(ContentDirectory::origin(), ContentDirectory::Origin::SourceTree);
    EXPECT_EQ(ContentDirectory::Root(), fs::path(KR_ASSETS_DIR));
    EXPECT_EQ(ContentDirectory::Path("scenes"), std::string(KR_ASSETS_DIR) + "/scenes");
    EXPECT_TRUE(ContentDirectory::Check());
}

}  // namespace
}  // namespace kr::test
