/*
 * Turns text into per-pixel coverage for SdfCanvas::FillMask. TextMask lays the text out centred
 * in the mask and resamples the alpha of the font texture into each glyph's quad; Dilate thickens
 * such a mask, which gives outlines.
 */
#include "game/ui/atlas/text_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kr::atlas {
namespace {

float SampleAlpha(const Image& img, float u, float v) {
    // Texel centres lie at half positions, so subtracting 0.5 makes a sample on a centre return
    // that texel unblended.
    float fx = u * img.width - 0.5f, fy = v * img.height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto a = [&](int x, int y) {
        x = std::clamp(x, 0, img.width - 1);
        y = std::clamp(y, 0, img.height - 1);
        return img.at(x, y)[3] / 255.0f;
    };
    float top = a(x0, y0) * (1 - tx) + a(x0 + 1, y0) * tx;
    float bottom = a(x0, y0 + 1) * (1 - tx) + a(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

CoverageMask TextMask(const Font& font, std::string_view text, float size, int width, int height) {
    CoverageMask mask(width, height);
    // Without a usable font the mask stays empty, so filling it paints nothing.
    if (!font.valid() || !font.texture()) return mask;
    std::vector<GlyphQuad> quads;
    font.Layout(text, size, TextBox{0, 0, static_cast<float>(width), static_cast<float>(height)}, TextAlignH::Center,
                TextAlignV::Middle, quads);
    const Image& img = font.texture()->image();
    for (const GlyphQuad& q : quads) {
        // Rounding outwards includes partly covered pixels, and the limits keep glyphs that
        // overhang the box from writing outside the mask.
        int x0 = std::max(0, static_cast<int>(std::floor(q.x0))), x1 = std::min(width, static_cast<int>(std::ceil(q.x1)));
        int y0 = std::max(0, static_cast<int>(std::floor(q.y0))), y1 = std::min(height, static_cast<int>(std::ceil(q.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float u = q.u0 + (x + 0.5f - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0);
                float v = q.v0 + (y + 0.5f - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0);
                // Taking the maximum keeps coverage within 1 where neighbouring quads overlap.
                mask.at(x, y) = std::max(mask.at(x, y), SampleAlpha(img, u, v));
            }
    }
    return mask;
}

CoverageMask Dilate(const CoverageMask& mask, float radius) {
    CoverageMask out(mask.width, mask.height);
    // Rounding up loses no sample: a radius of 3.56 searches 4 pixels each way, and at distance 5
    // the weight is already 0.
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= mask.width || sy >= mask.height) continue;
                    // Soft rim: a sample just outside the brush still counts a little.
                    float w = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    // The strongest weighted neighbour wins, so partly covered glyph edges stay
                    // soft after thickening.
                    best = std::max(best, mask.at(sx, sy) * w);
                }
            out.at(x, y) = best;
        }
    return out;
}

}  // namespace kr::atlas
