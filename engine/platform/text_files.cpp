/*
 * Reads, writes, deletes and looks up whole files by plain name. The overloads without a directory
 * check the name and that a data directory is set, then pass the current directory to the
 * overloads that do the work, which check the name again because they can be called directly. A
 * write goes to a temporary file, is synced and then renamed over the target; writes and deletes
 * both finish by syncing the directory and calling PersistDataDirectory(). Apart from the
 * existence checks, failures are logged here and reported through the return value.
 */
#include "engine/platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/durable_writes.h"

namespace kr {
namespace {

bool CheckName(std::string_view name, std::string_view action) {
    if (TextFiles::IsValidName(name)) return true;
    std::string printable(name);
    // Control bytes such as newline or NUL become '?', so a refused name stays on one log line.
    // The unsigned cast spares UTF-8 bytes, which are negative where char is signed.
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    Log::Error("text file {}: refused name \"{}\" (only a plain file name inside the data directory)", action,
               printable);
    return false;
}

bool CheckDataDirectory(std::string_view name) {
    if (DataDirectory::IsSet()) return true;
    Log::Error("text file {}: no data directory has been set up", name);
    return false;
}

// write may accept fewer bytes than offered, so each pass continues from done. Empty text succeeds
// without a single call.
bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// After a rename the directory entry itself must reach the disk too.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename or delete has already happened, so a directory that cannot be opened
    // does not turn it into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool TextFiles::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> TextFiles::Read(std::string_view name, size_t maxBytes) {
    if (!CheckName(name, "read") || !CheckDataDirectory(name)) return std::nullopt;
    return Read(DataDirectory::Current(), name, maxBytes);
}

bool TextFiles::Write(std::string_view name, std::string_view text) {
    if (!CheckName(name, "write") || !CheckDataDirectory(name)) return false;
    return Write(DataDirectory::Current(), name, text);
}

bool TextFiles::Delete(std::string_view name) {
    if (!CheckName(name, "delete") || !CheckDataDirectory(name)) return false;
    return Delete(DataDirectory::Current(), name);
}

bool TextFiles::Exists(std::string_view name) {
    // Asks IsValidName directly, not CheckName, so a bad name or unset directory is a quiet false
    // with no error line.
    if (!IsValidName(name) || !DataDirectory::IsSet()) return false;
    return Exists(DataDirectory::Current(), name);
}

std::optional<std::string> TextFiles::Read(const std::filesystem::path& dir, std::string_view name,
                                           size_t maxBytes) {
    if (!CheckName(name, "read")) return std::nullopt;
    const std::filesystem::path file = dir / std::string(name);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that was never written is an ordinary case, not an error.
        if (errno != ENOENT) Log::Error("text file {} cannot be opened: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    // text.size() never passes maxBytes, so the subtraction below cannot wrap. With a limit of
    // 20000, a first read of 16384 bytes leaves 3616; a second read of 4000 is then refused, and
    // nothing is returned rather than a cut-off text.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Error("text file {} cannot be read: {}", file.string(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Counted while reading, not from the size up front: the file may be growing.
        if (size_t(n) > maxBytes - text.size()) {
            Log::Error("text file {} is larger than {} bytes; not read", file.string(), maxBytes);
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

bool TextFiles::Write(const std::filesystem::path& dir, std::string_view name, std::string_view text) {
    if (!CheckName(name, "write")) return false;
    const std::filesystem::path file = dir / std::string(name);
    // The temporary file sits beside the target so that the rename stays on one file system.
    std::string tempName(".");
    // For "a.txt" this gives ".a.txt.tmp-XXXXXX"; mkstemp fills in the X characters in place, so
    // temp names the real file for the rename and unlink below.
    tempName.append(name).append(".tmp-XXXXXX");
    std::string temp = (dir / tempName).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("text file {} cannot be written: {}", file.string(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);  // mkstemp makes 0600; saved files are ordinary ones
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close can overwrite errno, so the write or fsync error is kept; if only close failed, errno
    // itself is the one to report.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("text file {} cannot be written: {}", file.string(), std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error("text file {} cannot be replaced: {}", file.string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    PersistDataDirectory();
    return true;
}

bool TextFiles::Delete(const std::filesystem::path& dir, std::string_view name) {
    if (!CheckName(name, "delete")) return false;
    const std::filesystem::path file = dir / std::string(name);
    // A file that is already missing counts as deleted.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        Log::Error("text file {} cannot be deleted: {}", file.string(), std::strerror(errno));
        return false;
    }
    SyncDirectory(dir);
    PersistDataDirectory();
    return true;
}

bool TextFiles::Exists(const std::filesystem::path& dir, std::string_view name) {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / std::string(name), ec);
}

}  // namespace kr
