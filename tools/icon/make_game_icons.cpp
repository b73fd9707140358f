// make_game_icons OUTDIR SIZE...: writes OUTDIR/SIZE/kickrider.png for each size, the game's
// icon for the desktop's hicolor theme.
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "tools/icon/game_icon.h"

// Sizes are handled one by one, and the first failure ends the run, leaving the icons already
// written in place. The exit code is 2 for bad arguments and 1 when a directory or file can't be
// written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_game_icons OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        // Text with no leading number gives 0, which the range check rejects.
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make_game_icons: size \"%s\" is not from 16 to 1024\n", argv[i]);
            return 2;
        }
        const std::filesystem::path dir = out / std::to_string(size);
        std::error_code ec;
        // An existing directory is not an error; a real failure is kept in ec and reported with
        // the write below.
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "kickrider.png").string();
        const auto pixels = kr::icon::DrawGameIcon(size);
        // The last argument is the row stride in bytes: 4 per pixel, so 256 for size 64.
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "make_game_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
