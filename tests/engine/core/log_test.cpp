/*
 * Checks the log's two other outlets besides the console: captures, which collect lines in memory
 * while they are in scope, and the log file, which rotates by size and on opening. The file tests
 * work in a temporary directory of their own and read the files back after closing the log.
 * Console level and open file belong to the whole process, so the fixture restores them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kr::test {
namespace {

TEST(LogTest, CapturesSeeLinesWithTheirLevel) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("loaded {} sections", 11);
        Log::Error("missing {}", "Finish/finish");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "loaded 11 sections"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "loaded"));
        EXPECT_EQ(inner.CountLevel(LogLevel::Error), 1);
    }
    // The inner capture is gone by now, so only the outer one gets this line. It also saw the two
    // logged while both were alive, which makes 3.
    Log::Warn("after");
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.Count("missing Finish/finish"), 1);
}

namespace fs = std::filesystem;

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kr_log_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        level_ = Log::consoleLevel();
    }
    // Closes the file before its directory is removed, also when a failed assertion left a test
    // early, and gives the console back its level for the tests that follow.
    void TearDown() override {
        Log::CloseFile();
        Log::SetConsoleLevel(level_);
        fs::remove_all(dir_);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts whatever is in the directory, so a leftover under an unexpected name breaks the bound
    // too.
    int Files() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
        return n;
    }

    fs::path dir_;
    LogLevel level_ = LogLevel::Info;
};

// Lines the console leaves out (a quiet console) are still in the file.
TEST_F(LogFile, HoldsEveryLevelWhateverTheConsoleShows) {
    Log::SetConsoleLevel(LogLevel::Warn);
    ASSERT_TRUE(Log::OpenFile(dir_ / "game.log"));
    Log::Info("action = {}", "Kick");
    Log::Warn("a warning");
    Log::Error("an error");
    Log::CloseFile();
    const std::string text = Read("game.log");
    EXPECT_NE(text.find("info action = Kick"), std::string::npos) << text;
    EXPECT_NE(text.find("warning a warning"), std::string::npos) << text;
    EXPECT_NE(text.find("error an error"), std::string::npos) << text;
}

// However much is written and however often the game starts, the files stay at keep + 1
// of at most maxBytes each, and the newest lines are in the unnumbered one.
TEST_F(LogFile, RotatesBySizeAndOnEveryOpeningAndNeverGrowsPastItsBound) {
    const size_t maxBytes = 2000, keep = 2;
    const std::string line(60, 'x');
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Log::OpenFile(dir_ / "game.log", maxBytes, keep));
        // A message is at least 73 characters, so a run writes over 7300 bytes. That is more than
        // three files of 2000 can hold: rotation happens within the run, and the oldest lines must
        // be dropped.
        for (int i = 0; i < 100; ++i) Log::Info("run {} line {} {}", run, i, line);
        Log::CloseFile();
        EXPECT_LE(Files(), static_cast<int>(keep) + 1);
        for (const auto& e : fs::directory_iterator(dir_)) EXPECT_LE(fs::file_size(e.path()), maxBytes) << e.path();
        const std::string newest = Read("game.log");
        EXPECT_NE(newest.find("run " + std::to_string(run) + " line 99 "), std::string::npos);
        // For run 0 this looks for "run -1", which is never written, so the check starts to count
        // with run 1.
        EXPECT_EQ(newest.find("run " + std::to_string(run - 1) + " line"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(dir_ / "game.1.log"));
    EXPECT_TRUE(fs::exists(dir_ / "game.2.log"));
    EXPECT_FALSE(fs::exists(dir_ / "game.3.log"));
}

// A new run starts a new file; the last run's moves up to .1 whole.
TEST_F(LogFile, EachOpeningKeepsTheLastRunWhole) {
    ASSERT_TRUE(Log::OpenFile(dir_ / "game.log"));
    Log::Info("first run");
    // Opens again without closing first; the new opening has to finish the old file and move it up
    // by itself.
    ASSERT_TRUE(Log::OpenFile(dir_ / "game.log"));
    Log::Info("second run");
    Log::CloseFile();
    EXPECT_NE(Read("game.1.log").find("first run"), std::string::npos);
    EXPECT_EQ(Read("game.log").find("first run"), std::string::npos);
    EXPECT_NE(Read("game.log").find("second run"), std::string::npos);
}

TEST_F(LogFile, AFileThatCannotBeMadeIsRefusedAndLinesGoOn) {
    // Nobody can create a directory under /proc, not even root, so this fails whatever rights the
    // tests run with.
    EXPECT_FALSE(Log::OpenFile("/proc/kr-no-such-dir/game.log"));
    EXPECT_FALSE(Log::fileOpen());
    LogCapture capture;
    Log::Info("still logging");
    EXPECT_TRUE(capture.Contains("still logging"));
}

}  // namespace
}  // namespace kr::test
