/*
 * Gives the harnesses a private folder to write in, filled with links to the shipped assets. The
 * root is created by whichever call needs it first, and a failed setup step or write ends the
 * process through Die.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>


namespace kr::fuzz {
namespace {

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::abort();
}

}  // namespace

const std::filesystem::path& ScratchRoot() {
    static const std::filesystem::path root = [] {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        std::string pattern = (tmp / "kr-fuzz-XXXXXX").string();
        // mkdtemp replaces the Xs inside pattern itself, so pattern then holds the real path.
        if (!::mkdtemp(pattern.data())) Die("cannot make a scratch folder from " + pattern);
        // Static so that the captureless exit handler can reach it. remove_all deletes links
        // without following them, so the shipped assets survive.
        static std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return made;
    }();
    return root;
}

std::filesystem::path MirrorAssets(const std::string& dir) {
    const std::filesystem::path from = std::filesystem::path(KR_ASSETS_DIR) / dir;
    const std::filesystem::path to = ScratchRoot() / dir;
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    if (ec) Die("cannot make " + to.string() + ": " + ec.message());
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        std::filesystem::create_symlink(entry.path(), to / entry.path().filename(), ec);
        if (ec) Die("cannot link " + entry.path().string() + ": " + ec.message());
    }
    // Reports a folder that could not be opened: the iterator then equals the end and the loop
    // body never runs.
    if (ec) Die("cannot list " + from.string() + ": " + ec.message());
    return to;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Die("cannot write " + file.string());
}

}  // namespace kr::fuzz
