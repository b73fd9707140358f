#pragma once
// For the screenshot tests: runs kickrider in a window (the test runs under Xvfb) with some
// arguments, loads the PNG it wrote, and reads its colours.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace kr::test {

struct Rgb {
    int r, g, b;
};

struct Shot {
    int exitCode = -1;
    bool loaded = false;
    Image image;
};

inline Rgb PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);  // top-left origin, as the PNG stores it
    return {p[0], p[1], p[2]};
}

inline bool Warm(Rgb c) { return c.r > 200 && c.g > 90 && c.b < 90; }
inline bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 60; }

// kickrider with args for frames frames, seeded, its store in a directory of its own under
// dir; the picture is dir/name.png and the log dir/name.txt. It starts in the race scene, past
// the loading screen, so frames count from the home page.
inline Shot TakeShot(const std::filesystem::path& dir, const std::string& name, const std::string& args, int frames) {
    Shot r;
    const std::string shot = (dir / (name + ".png")).string();
    const std::string cmd = std::string(KR_KICKRIDER) + " --scene SceneTest --frames " + std::to_string(frames) +
                            " --seed 3 --screenshot " +
                            shot + args + " --data-dir " + (dir / ("data-" + name)).string() + " > " +
                            (dir / (name + ".txt")).string() + " 2>&1";
    r.exitCode = std::system(cmd.c_str());
    std::string error;
    r.loaded = LoadImageFile(shot, r.image, error);
    return r;
}

}  // namespace kr::test
