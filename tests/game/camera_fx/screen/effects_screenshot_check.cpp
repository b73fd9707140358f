// Checks a screenshot of the "EffectsGallery" scene: the chase camera behind a boosting racer
// shows its two nitro flames and white speed streaks, a cloud of confetti above the treasure
// box, the wreck charred dark, sky on top, and no magenta stand-ins for missing content.
//   effects_screenshot_check shot.png
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct Region {
    const char* what;
    float x0, y0, x1, y1;  // fractions of the picture, from the top-left
    std::function<bool(Rgb)> match;
    int atLeast;           // pixels that must match
};

bool IsFlame(Rgb c) { return c.r > 200 && c.g > 90 && c.g < 215 && c.b < 120; }
bool IsStreak(Rgb c) { return c.r > 215 && c.g > 225 && c.b > 235; }
bool IsConfetti(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const bool skyLike = c.b > c.r + 30 && c.b > c.g && c.g > c.r;  // the sky is blue, brighter up top
    return hi - lo > 110 && !skyLike;
}
bool IsCharred(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }
bool IsSky(Rgb c) { return c.b > 170 && c.b > c.r + 40 && c.g > c.r; }
bool IsMagenta(Rgb c) { return c.r > 200 && c.b > 200 && c.g < 60; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s screenshot.png\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "%s: cannot read the PNG: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    auto count = [&](float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& match) {
        int found = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x) {
                const unsigned char* p = px + (size_t(y) * w + x) * 3;
                if (match(Rgb{p[0], p[1], p[2]})) ++found;
            }
        return found;
    };
    const std::vector<Region> regions = {
        {"sky across the top", 0.0f, 0.0f, 1.0f, 0.05f, IsSky, w * h / 40},
        {"nitro flames behind the racer", 0.40f, 0.60f, 0.60f, 0.95f, IsFlame, 1500},
        {"speed streaks around the racer", 0.30f, 0.50f, 0.70f, 1.0f, IsStreak, 400},
        {"confetti above the treasure box", 0.45f, 0.0f, 0.80f, 0.35f, IsConfetti, 300},
        {"the charred wreck", 0.36f, 0.30f, 0.44f, 0.45f, IsCharred, 150},
    };
    int failures = 0;
    for (const Region& r : regions) {
        const int found = count(r.x0, r.y0, r.x1, r.y1, r.match);
        if (found < r.atLeast) {
            std::fprintf(stderr, "%s: %s: %d matching pixels, expected at least %d\n", argv[1], r.what, found,
                         r.atLeast);
            ++failures;
        }
    }
    if (const int magenta = count(0, 0, 1, 1, IsMagenta); magenta > 50) {
        std::fprintf(stderr, "%s: %d magenta pixels: some content is missing\n", argv[1], magenta);
        ++failures;
    }
    stbi_image_free(px);
    return failures == 0 ? 0 : 1;
}
