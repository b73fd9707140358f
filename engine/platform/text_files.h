#pragma once
// Whole-file text read, write and delete inside the data directory. Only plain file names
// are accepted ("page.bin"): a name with a path separator or ".." is refused, so saved
// state can never reach outside the directory. Writes are atomic: a crash leaves either
// the old file or the new one, never half of each.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kr {

class TextFiles {
public:
    // Non-empty, no '/', '\\' or NUL, and no "..".
    static bool IsValidName(std::string_view name);

    static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

    // The files of the current data directory. An invalid name or a missing data directory
    // is an error line and a failed result; so is a file of more than maxBytes.
    static std::optional<std::string> Read(std::string_view name, size_t maxBytes = kNoLimit);
    static bool Write(std::string_view name, std::string_view text);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(std::string_view name);
    static bool Exists(std::string_view name);

    // The same inside an explicit directory.
    static std::optional<std::string> Read(const std::filesystem::path& dir, std::string_view name,
                                           size_t maxBytes = kNoLimit);
    static bool Write(const std::filesystem::path& dir, std::string_view name, std::string_view text);
    static bool Delete(const std::filesystem::path& dir, std::string_view name);
    static bool Exists(const std::filesystem::path& dir, std::string_view name);
};

}  // namespace kr
