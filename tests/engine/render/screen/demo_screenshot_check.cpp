// Checks a screenshot of the demo scene: a real picture (many colours, no magenta stand-ins
// for missing content) with sky at the top, asphalt at the bottom, grass on the verge and
// the red motorbike in front of the camera.
//   demo_screenshot_check shot.png
#include <stb_image.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct Probe {
    const char* what;
    float x, y;  // fractions of the width and height, from the top-left
    std::function<bool(Rgb)> ok;
};

bool IsSky(Rgb c) { return c.b > 170 && c.b > c.r + 40 && c.g > c.r; }
bool IsAsphalt(Rgb c) { return c.r > 50 && c.r < 170 && std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 20; }
bool IsGrass(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 40; }
bool IsRed(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }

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
    auto at = [&](float fx, float fy) {
        const int x = std::min(w - 1, static_cast<int>(fx * w)), y = std::min(h - 1, static_cast<int>(fy * h));
        const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    int failures = 0;
    const std::vector<Probe> probes = {
        {"sky, top centre", 0.5f, 0.01f, IsSky},
        {"sky, top left", 0.1f, 0.01f, IsSky},
        {"sky, top right", 0.92f, 0.15f, IsSky},
        {"asphalt, bottom left of the centre line", 0.44f, 0.96f, IsAsphalt},
        {"asphalt, bottom right of the centre line", 0.57f, 0.96f, IsAsphalt},
        {"grass, left verge", 0.04f, 0.9f, IsGrass},
        {"grass, right verge", 0.985f, 0.62f, IsGrass},
        {"the red motorbike ahead of the camera", 0.52f, 0.79f, IsRed},
    };
    for (const Probe& p : probes) {
        const Rgb c = at(p.x, p.y);
        const bool ok = p.ok(c);
        std::printf("%-44s (%4d,%4d) rgb %3d %3d %3d  %s\n", p.what, static_cast<int>(p.x * w), static_cast<int>(p.y * h),
                    c.r, c.g, c.b, ok ? "ok" : "WRONG");
        failures += !ok;
    }
    // A blank or nearly blank frame has few colours; the demo has thousands.
    std::set<int> colours;
    long magenta = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + static_cast<size_t>(i) * 3;
        colours.insert((p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2));
        if (p[0] > 235 && p[1] < 30 && p[2] > 235) ++magenta;
    }
    std::printf("distinct colours: %zu, magenta pixels: %ld\n", colours.size(), magenta);
    if (colours.size() < 500) {
        std::printf("WRONG: the picture is nearly blank\n");
        ++failures;
    }
    if (magenta > 0) {
        std::printf("WRONG: magenta pixels mean content failed to load\n");
        ++failures;
    }
    stbi_image_free(px);
    if (w != 1280 || h != 720) {
        std::printf("WRONG: expected 1280x720, got %dx%d\n", w, h);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
