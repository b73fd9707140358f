/*
 * Sends each log line to the live captures first and then, if its level is high enough, to stderr.
 * The capture list, the console level and the logger are shared by the whole process; a LogCapture
 * joins the list on construction and leaves it on destruction.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace kr {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel& ConsoleLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

spdlog::logger& Console() {
    // Created once, on first use: spdlog throws if a second logger is registered under the same
    // name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("kickrider");
        l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
    if (level < ConsoleLevel()) return;
    switch (level) {
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        case LogLevel::Info: Console().info("{}", text); break;
        case LogLevel::Warn: Console().warn("{}", text); break;
        case LogLevel::Error: Console().error("{}", text); break;
    }
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // The list holds raw pointers, so the entry must go before the capture's memory does.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// Counts matching lines, so a line that holds the text twice adds 1.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace kr
