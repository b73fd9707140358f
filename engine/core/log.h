#pragma once
// The debug log. Game code never raises errors to the player; it writes info and error
// lines here. Tests capture lines with LogCapture.
//
//   Log::Info("loaded {} sections", n);
//   LogCapture capture;  ...  EXPECT_TRUE(capture.Contains("Vibrate"));
//
// Every line goes to the console (stderr) from the console level up, and to the log file,
// when one is open, whatever its level.
#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

enum class LogLevel { Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are not printed (they still reach captures and the file).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();

    // Writes every line to file from now on. Each opening starts a fresh file: the older
    // ones move up a number (kickrider.log to kickrider.1.log, ...) and only `keep` of them
    // stay; a file that reaches maxBytes moves up the same way, so the log never holds more
    // than (keep + 1) * maxBytes. False, with an error line on the console, when the file
    // cannot be opened; the game then runs on without one.
    static bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes = kFileBytes, std::size_t keep = kFilesKept);
    // Flushes and closes the file; lines go to the console only again.
    static void CloseFile();
    static bool fileOpen();

    static constexpr std::size_t kFileBytes = 2u << 20;
    static constexpr std::size_t kFilesKept = 4;
};

// Collects every line written while it lives (nested captures all see them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace kr
