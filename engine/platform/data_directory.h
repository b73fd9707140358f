#pragma once
// The directory that holds everything the game keeps between runs: the preference store
// and its text files. By default $XDG_DATA_HOME/kickrider, else ~/.local/share/kickrider;
// the app's --data-dir replaces it.
#include <filesystem>

namespace kr {

class DataDirectory {
public:
    // Where the data lives when nothing overrides it. Empty when neither XDG_DATA_HOME nor
    // HOME is set.
    static std::filesystem::path DefaultPath();

    // Creates dir if needed and checks that files can be written there. On success it
    // becomes the current data directory; on failure one error line names the directory
    // and the reason, and the current directory stays as it was.
    static bool Use(const std::filesystem::path& dir);

    // The directory chosen by the last successful Use; empty before that.
    static const std::filesystem::path& Current();
    static bool IsSet() { return !Current().empty(); }

    // Forgets the current directory (tests restore the previous one with this and Use).
    static void Reset();
};

}  // namespace kr
