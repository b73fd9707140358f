/*
 * Computes small square sprites from formulas instead of loading image files. Each named shape is
 * a function that turns a point in [-1, 1] on both axes into an alpha, and Make samples it at
 * every texel of a white image. Get builds a texture the first time its name is asked for and
 * keeps it in a map for the rest of the program, so later calls share it. Has and Names answer
 * from the shape table alone and build nothing.
 */
#include "engine/render/fx/fx_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace kr {

namespace {
constexpr int kSize = 64;

using Shape = std::function<float(float x, float y)>;  // x, y in [-1, 1]; returns alpha 0..1

// Eased step from 0 at e0 to 1 at e1, flat at both ends; a quarter of the way gives 0.156. The two
// edges must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Cheap value noise so smoke puffs are not perfect circles.
float Hash(int x, int y) {
    // Unsigned arithmetic makes the overflow wrap in a defined way, negative cells included, so a
    // lattice point has the same value on every run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}
float Noise(float x, float y) {
    // floor rather than a plain cast, because a cast rounds towards zero and would merge the cells
    // on either side of 0.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    const float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
    // The eased weights have zero slope at the cell borders, which hides the lattice lines.
    const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"soft", [](float x, float y) {
             const float r = std::sqrt(x * x + y * y);
             const float a = 1.0f - Smooth(0.0f, 1.0f, r);
             return a * a;
         }},
        {"shadow", [](float x, float y) { return 1.0f - Smooth(0.55f, 1.0f, std::sqrt(x * x + y * y)); }},
        {"circle", [](float x, float y) { return 1.0f - Smooth(0.8f, 1.0f, std::sqrt(x * x + y * y)); }},
        {"square", [](float x, float y) { return (std::fabs(x) < 0.9f && std::fabs(y) < 0.9f) ? 1.0f : 0.0f; }},
        {"streak", [](float x, float y) {
             const float across = 1.0f - Smooth(0.0f, 1.0f, std::fabs(x));
             const float along = 1.0f - Smooth(0.3f, 1.0f, std::fabs(y));
             return across * across * along;
         }},
        {"ribbon", [](float /*x*/, float y) {
             const float a = 1.0f - Smooth(0.3f, 1.0f, std::fabs(y));
             return a;
         }},
        {"skid", [](float x, float y) {
             // Tread-like streaks across the width, soft at both edges.
             const float edge = 1.0f - Smooth(0.55f, 1.0f, std::fabs(x));
             const float tread = 0.75f + 0.25f * Noise(x * 9.0f + 11.0f, y * 1.5f);
             return edge * tread;
         }},
        {"smoke", [](float x, float y) {
             const float n = Noise(x * 3.0f + 7.0f, y * 3.0f + 3.0f) * 0.6f + Noise(x * 6.0f, y * 6.0f) * 0.4f;
             // The noise moves the radius by at most 0.25 either way, which makes the outline
             // lumpy.
             const float r = std::sqrt(x * x + y * y) + (n - 0.5f) * 0.5f;
             const float a = 1.0f - Smooth(0.1f, 1.0f, r);
             return a * (0.7f + 0.3f * n);
         }},
        {"flame", [](float x, float y) {
             // Wide and round at the bottom (y = 1 is the bottom row), pointed at the top.
             const float t = (y + 1.0f) * 0.5f;
             // The width runs from 0.25 at the top to 0.95 at the bottom, so the division by it
             // below is never by zero.
             const float width = 0.25f + 0.7f * std::sqrt(t);
             const float r = std::sqrt((x / width) * (x / width) + std::pow(std::max(0.0f, y - 0.3f) * 1.4f, 2.0f));
             return (1.0f - Smooth(0.5f, 1.0f, r)) * Smooth(-1.0f, -0.4f, y);
         }},
    };
    return shapes;
}

TexturePtr Make(const std::string& name, const Shape& shape) {
    Image img = Image::Filled(kSize, kSize, 255, 255, 255, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at texel centres keeps shapes symmetric: texel 0 maps to -0.984 and texel
            // 63 to +0.984.
            const float fx = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float fy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            // Adding 0.5 rounds to the nearest byte, so an alpha of 0.5 is stored as 128.
            img.at(x, y)[3] = static_cast<uint8_t>(Clamp01(shape(fx, fy)) * 255.0f + 0.5f);
        }
    }
    auto tex = Texture::FromImage("fx:" + name, std::move(img));
    tex->filter = TextureFilter::Linear;
    tex->mipmaps = true;
    return tex;
}
}  // namespace

// The reference stays valid because entries are never erased and a std::map does not move its
// nodes.
const TexturePtr& FxTextures::Get(const std::string& name) {
    static std::map<std::string, TexturePtr> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const auto& shapes = Shapes();
    auto s = shapes.find(name);
    if (s == shapes.end()) {
        Log::Error("effect texture '{}' does not exist; using 'soft'", name);
        TexturePtr soft = Get("soft");
        // The fallback is stored under the unknown name too, so the error is logged once per name
        // and not on every lookup. The recursion ends because "soft" is in the shape table.
        return made[name] = soft;
    }
    return made[name] = Make(name, s->second);
}

bool FxTextures::Has(const std::string& name) { return Shapes().count(name) != 0; }

std::vector<std::string> FxTextures::Names() {
    std::vector<std::string> out;
    for (const auto& [n, s] : Shapes()) out.push_back(n);
    return out;
}

}  // namespace kr
