#pragma once
// The debug log. Game code never raises errors to the player; it writes info and error
// lines here. Tests capture lines with LogCapture.
//
//   Log::Info("loaded {} sections", n);
//   LogCapture capture;  ...  EXPECT_TRUE(capture.Contains("Vibrate"));
#include <fmt/format.h>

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

    // Lines below this level are not printed (they still reach captures).
    static void SetConsoleLevel(LogLevel level);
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
