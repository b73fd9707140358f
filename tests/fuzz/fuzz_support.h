#pragma once
// Shared by the fuzz harnesses: a scratch folder per process whose content folders mirror
// the shipped assets (a symbolic link per entry), so a fuzzed file written into it is read
// by the real loaders and can still pull in the real prefabs, clips and controllers; and a
// game world set up the way a headless run sets it up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kr::fuzz {

// Made on first use, removed at exit.
const std::filesystem::path& ScratchRoot();

// <scratch>/<dir>: a real folder holding a link to every entry of <assets>/<dir>.
std::filesystem::path MirrorAssets(const std::string& dir);

// Writes bytes to a file (replacing it); aborts when it cannot, as the run means nothing then.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: a preference store in a scratch data folder and the headless audio
// (fuzz_game.cpp, for the harnesses that run game scenes).
void StartGameServices();

// The file of the resource "Fuzz/Input", with Resources reading the scratch copy of the
// shipped resource folders (starts the game services too).
const std::filesystem::path& PrefabInputFile();

}  // namespace kr::fuzz
