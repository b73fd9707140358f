/*
 * Chooses, prepares and remembers one process-wide directory. Use makes the path absolute, creates
 * it, checks that it is a directory and proves it writable with a probe file, and only then stores
 * it, so an early return leaves the previous choice in place.
 */
#include "engine/platform/data_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace kr {
namespace {

std::filesystem::path& CurrentDir() {
    static std::filesystem::path dir;
    return dir;
}

// Writes and removes a probe file: the only sure test of writability (permissions,
// read-only mounts and full disks all show here).
bool CanWrite(const std::filesystem::path& dir, std::string& reason) {
    // The process id keeps two running processes from sharing a probe file.
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const char byte = 0;
    const bool wrote = ::write(fd, &byte, 1) == 1;
    // errno is read before close and unlink, since either call may overwrite it.
    if (!wrote) reason = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote;
}

}  // namespace

std::filesystem::path DataDirectory::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "kickrider";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "kickrider";
    // An empty path is the signal that Use reports as no directory given.
    return {};
}

bool DataDirectory::Use(const std::filesystem::path& dir) {
    if (dir.empty()) {
        Log::Error("data directory: no directory given and neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // If no absolute path can be formed, the path is used as given. Normalising works on the text
    // alone and does not follow symbolic links.
    const std::filesystem::path target = ec ? dir : absolute.lexically_normal();
    std::filesystem::create_directories(target, ec);
    // The return value of create_directories is also false for a directory that already exists, so
    // the error code decides.
    if (ec) {
        Log::Error("data directory {} cannot be created: {}", target.string(), ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(target, ec)) {
        Log::Error("data directory {} is not a directory", target.string());
        return false;
    }
    std::string reason;
    if (!CanWrite(target, reason)) {
        Log::Error("data directory {} is not writable: {}", target.string(), reason);
        return false;
    }
    CurrentDir() = target;
    return true;
}

const std::filesystem::path& DataDirectory::Current() { return CurrentDir(); }

void DataDirectory::Reset() { CurrentDir().clear(); }

}  // namespace kr
