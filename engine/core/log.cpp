/*
 * Sends each log line to the live captures, then to the file if one is open, then to the console
 * if its level is high enough. The capture list, console level and loggers are function-local
 * statics built on first use, so other static initialisers can log too. Nothing here locks and the
 * sinks are the single-threaded kind, so calls must not overlap between threads.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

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
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("kickrider");
        l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        return l;
    }();
    return *logger;
}

std::unique_ptr<spdlog::logger>& File() {
    static std::unique_ptr<spdlog::logger> file;
    return file;
}

// The text is passed as an argument, not as the format, so braces in a message print as they are.
void Print(spdlog::logger& to, LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Info: to.info("{}", text); break;
        case LogLevel::Warn: to.warn("{}", text); break;
        case LogLevel::Error: to.error("{}", text); break;
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
    if (File()) Print(*File(), level, text);
    // Relies on LogLevel rising from Info to Error: with the console level at Warn, Info lines
    // stop here.
    if (level >= ConsoleLevel()) Print(Console(), level, text);
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogLevel Log::consoleLevel() { return ConsoleLevel(); }

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keep) {
    // The earlier file is closed first, so a failed open leaves no log file in use.
    CloseFile();
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), maxBytes, keep,
                                                                           /*rotate_on_open=*/true);
        auto logger = std::make_unique<spdlog::logger>("kickrider-file", std::move(sink));
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
        logger->set_level(spdlog::level::info);
        // A warning or an error is on disk at once, in case the game dies right after it.
        logger->flush_on(spdlog::level::warn);
        File() = std::move(logger);
    } catch (const spdlog::spdlog_ex& e) {
        // Goes straight to the console logger, so captures do not see this line and the console
        // level does not hide it.
        Console().error("log file {} cannot be opened: {}", file.string(), e.what());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    // Info lines may still be buffered, since only warnings and errors flush at once.
    if (File()) File()->flush();
    File().reset();
}

bool Log::fileOpen() { return File() != nullptr; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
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
