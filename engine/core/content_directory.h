#pragma once
// Where the game reads its content: scenes, resources, animations, effects and sounds.
//
// The environment variable KICKRIDER_CONTENT_DIR names it when set. Otherwise a binary
// installed as PREFIX/bin/kickrider reads PREFIX/share/kickrider, wherever PREFIX is, and a
// program run inside the build tree it was built in (not from a bin folder there) reads the
// source tree's assets/.
//
//   ContentDirectory::Path("scenes")          // "<root>/scenes"
//   if (!ContentDirectory::Check()) return 1;  // one error line names the path
#include <filesystem>
#include <string>
#include <string_view>

namespace kr {

class ContentDirectory {
public:
    static constexpr const char* kEnvironment = "KICKRIDER_CONTENT_DIR";
    // Written by the install step: one line per file, "<bytes> <path under the root>".
    static constexpr const char* kManifest = "content.manifest";

    enum class Origin { Environment, Installed, SourceTree };

    // Chosen on first use and kept for the life of the process.
    static const std::filesystem::path& Root();
    static Origin origin();
    static std::string Path(std::string_view relative);

    // Whether the game can run on this content: the root is a directory and, where a
    // manifest lists the files (an installed tree has one; without it an installed tree is
    // incomplete), each file is there at its listed size and each JSON file parses. On the
    // first fault: false and one error line naming the file.
    static bool Check();
    // The same check of any tree; needManifest says a tree without one is incomplete.
    static bool CheckTree(const std::filesystem::path& root, bool needManifest);
};

}  // namespace kr
