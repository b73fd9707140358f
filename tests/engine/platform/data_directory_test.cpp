/*
 * Tests how the data directory is chosen from the environment, how it is put to use, and how the
 * platform services build on it. Each test works inside a temporary directory or with environment
 * variables that are restored afterwards. The failure cases put a plain file where a directory is
 * needed, then check the return value and the logged path.
 */
#include "engine/platform/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value means unset, which differs from an empty string. The old value is copied into a
    // string because the pointer from getenv may stop being valid once setenv runs.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Held as a bare pointer and used again in the destructor, so the name must outlive this
    // object; the callers pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, DefaultFollowsXdgThenHome) {
    // Null in xdg or home stands for an unset variable. With neither usable, the expected path is
    // empty.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/kickrider"},
        {nullptr, "/home/ann", "/home/ann/.local/share/kickrider"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/kickrider"},  // XDG says ignore it
        {"", "/home/ann", "/home/ann/.local/share/kickrider"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        // Both guards live for one loop pass, so each case starts from the environment the process
        // had before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::DefaultPath().string(), c.expected);
    }
}

TEST(DataDirectory, UseCreatesMissingDirectories) {
    TempDataDir data;
    const auto nested = data.path() / "a" / "b";
    ASSERT_TRUE(DataDirectory::Use(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(DataDirectory::Current(), nested);
    // The writability probe leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(nested));
}

TEST(DataDirectory, UnusableDirectoryNamesItselfAndKeepsTheOldOne) {
    TempDataDir data;
    const auto file = data.path() / "plain-file";
    std::ofstream(file) << "x";
    // The first path exists but is no directory; the second cannot be created because its parent
    // is a plain file.
    const std::filesystem::path unusable[] = {file, file / "sub"};
    for (const auto& dir : unusable) {
        SCOPED_TRACE(dir.string());
        // A new capture for each path keeps the count of one error from adding up over the loop.
        LogCapture capture;
        EXPECT_FALSE(DataDirectory::Use(dir));
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, dir.string()));
        // A failed Use leaves the earlier choice in place, here the one TempDataDir made.
        EXPECT_EQ(DataDirectory::Current(), data.path());
    }
}

TEST(PlatformServices, StartOpensTheStoreInTheDataDirectory) {
    TempDataDir data;
    const auto dir = data.path() / "game";
    ASSERT_TRUE(PlatformServices::Start(dir));
    EXPECT_EQ(Prefs::Current().file(), dir / "prefs.db");
    EXPECT_TRUE(Prefs::Current().SetInt("KEY_COUNT_COIN", 7));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    PlatformServices::Stop();
    // Stop must also uninstall the store, so a later start does not find the old one still
    // current.
    EXPECT_FALSE(Prefs::HasCurrent());
}

TEST(PlatformServices, StartFailsOnAnUnwritableDirectory) {
    TempDataDir data;
    const auto blocker = data.path() / "blocker";
    std::ofstream(blocker) << "x";
    LogCapture capture;
    EXPECT_FALSE(PlatformServices::Start(blocker / "kickrider"));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (blocker / "kickrider").string()));
}

}  // namespace
}  // namespace kr
