/*
 * Picks the directory the program reads its content from and checks that directory against a
 * manifest of file sizes. The choice is made on the first call that needs it and then kept, so
 * later changes to the environment variable have no effect. The accessors all read that one stored
 * choice. The check logs the root, then walks the manifest line by line and stops at the first
 * fault, which it logs before returning false.
 */
#include "engine/core/content_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace kr {
namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// Compares path text only, so symlinks are not followed and neither path has to exist. With dir
// /b, the file /b/bin/app becomes bin/app and is inside, while /c/app becomes ../c/app and is not.
bool Inside(const fs::path& file, const fs::path& dir) {
    const fs::path rel = file.lexically_normal().lexically_relative(dir.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

struct Chosen {
    fs::path root;
    ContentDirectory::Origin origin;
};

// A non-empty environment variable wins even if it names no directory; Check() reports that case
// later.
Chosen Choose() {
    if (const char* env = std::getenv(ContentDirectory::kEnvironment); env && env[0] != '\0') {
        std::error_code ec;
        const fs::path absolute = fs::absolute(env, ec);
        return {ec ? fs::path(env) : absolute.lexically_normal(), ContentDirectory::Origin::Environment};
    }
    const fs::path exe = Executable();
    const fs::path installed = (exe.parent_path() / KR_CONTENT_FROM_BINDIR).lexically_normal();
    std::error_code ec;
    // With an empty exe the installed path would be relative to the working directory, so it must
    // not be accepted here.
    if (!exe.empty() && fs::is_directory(installed, ec)) return {installed, ContentDirectory::Origin::Installed};
    // Only the build tree's own programs read the sources: an installed copy (in a bin folder,
    // or anywhere outside the build tree) reads its own tree, and says so if it is not there.
    const bool installedCopy = exe.parent_path().filename() == fs::path(KR_INSTALL_BINDIR).filename();
    if (exe.empty() || (Inside(exe, KR_BUILD_DIR) && !installedCopy))
        return {fs::path(KR_ASSETS_DIR), ContentDirectory::Origin::SourceTree};
    // Returned although the directory was not found, so that CheckTree() fails on it instead of
    // falling back to the sources.
    return {installed, ContentDirectory::Origin::Installed};
}

const Chosen& Current() {
    static const Chosen chosen = Choose();
    return chosen;
}

// An empty file gives an empty string; nullopt means it could not be opened or read.
std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Checks one manifest line; an empty result means the file is sound.
std::string CheckEntry(const fs::path& root, const std::string& line) {
    const size_t space = line.find(' ');
    unsigned long long listed = 0;
    // Only the first space separates, so "120 maps/a b.json" gives 120 and "maps/a b.json".
    // Refusing an empty path also keeps the begin() dereference below valid.
    if (space == std::string::npos || space == 0 || space + 1 == line.size() ||
        line.find_first_not_of("0123456789") != space)
        return "the line \"" + line + "\" is not \"<bytes> <path>\"";
    listed = std::stoull(line.substr(0, space));
    // Normalising first exposes hidden climbs: "a/../../x" becomes "../x" and is refused, while
    // "a/../x" becomes "x" and passes.
    const fs::path relative = fs::path(line.substr(space + 1)).lexically_normal();
    if (relative.is_absolute() || *relative.begin() == "..")
        return "the path \"" + relative.string() + "\" is outside the content directory";
    const fs::path file = root / relative;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return file.string() + " is missing";
    const unsigned long long size = fs::file_size(file, ec);
    if (ec) return file.string() + " cannot be read: " + ec.message();
    if (size != listed)
        return file.string() + " is damaged: " + std::to_string(size) + " bytes where the installed copy had " +
               std::to_string(listed);
    if (file.extension() != ".json") return {};
    std::optional<std::string> text = ReadAll(file);
    if (!text) return file.string() + " cannot be read";
    // accept() only scans; the slower full parse runs when it fails, to say where.
    if (nlohmann::json::accept(*text)) return {};
    std::string error;
    ParseJson(*text, error);
    return file.string() + " is damaged: " + error;
}

}  // namespace

const fs::path& ContentDirectory::Root() { return Current().root; }

ContentDirectory::Origin ContentDirectory::origin() { return Current().origin; }

std::string ContentDirectory::Path(std::string_view relative) { return (Root() / relative).string(); }

bool ContentDirectory::Check() {
    Log::Info("content directory {}", Root().string());
    if (origin() == Origin::Environment && !fs::is_directory(Root())) {
        Log::Error("content: {} (named by {}) is not a directory", Root().string(), kEnvironment);
        return false;
    }
    return CheckTree(Root(), origin() == Origin::Installed);
}

bool ContentDirectory::CheckTree(const fs::path& root, bool needManifest) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Error("content: {} is not a directory", root.string());
        return false;
    }
    const fs::path manifest = root / kManifest;
    if (!fs::exists(manifest, ec)) {
        // The manifest is optional here, but one that exists is checked in full.
        if (!needManifest) return true;
        Log::Error("content: {} is missing, so the installed content cannot be checked", manifest.string());
        return false;
    }
    std::ifstream in(manifest);
    if (!in) {
        Log::Error("content: {} cannot be read", manifest.string());
        return false;
    }
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        ++lines;
        if (std::string fault = CheckEntry(root, line); !fault.empty()) {
            // Faults about a file already start with its full path; those about the line itself
            // get the manifest's path in front.
            Log::Error("content: {}", fault.find(root.string()) == 0 ? fault : manifest.string() + ": " + fault);
            return false;
        }
    }
    // A blank manifest would otherwise pass with nothing checked.
    if (lines == 0) {
        Log::Error("content: {} lists no files", manifest.string());
        return false;
    }
    return true;
}

}  // namespace kr
