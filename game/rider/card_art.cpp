/*
 * Paints the racer card's pictures in software and hands them to Texture::FromImage. Images start
 * transparent and are built up through Blend: Disc, Bar and Mouth work out the coverage for it,
 * and Face stacks those shapes back to front. For labels, Coverage samples the laid-out text from
 * the font atlas, then DrawLabel spreads that coverage into an outline and blends the fill over
 * it. CardArt::Shared builds the fixed set on first use, while NameLabel keeps drawn images in a
 * map behind a mutex.
 */
#include "game/rider/card_art.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/math/types.h"
#include "engine/render/font.h"

namespace kr {

namespace {

uint8_t U8(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Source-over blend of a colour with coverage a into a pixel.
void Blend(Image& img, int x, int y, const Color& c, float a) {
    // Shapes may hang over the image's edge, since their loops don't clip; this test keeps the
    // write in bounds.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || a <= 0) return;
    uint8_t* p = img.at(x, y);
    const float sa = std::clamp(a * c.a, 0.0f, 1.0f);
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](int i, float s) {
        const float d = p[i] / 255.0f;
        // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
        // resulting alpha. Over an empty pixel da is 0 and the result is s itself, so soft edges
        // pick up no black from the transparent background.
        return oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0.0f;
    };
    p[0] = U8(mix(0, c.r));
    p[1] = U8(mix(1, c.g));
    p[2] = U8(mix(2, c.b));
    p[3] = U8(oa);
}

// Text coverage (0..1) per pixel, from the font's glyph atlas.
std::vector<float> Coverage(const std::string& text, int w, int h, float size) {
    std::vector<float> cov(size_t(w) * size_t(h), 0.0f);
    const FontPtr& font = Font::DefaultBold();
    // Without a usable font the coverage stays all zero, so a label comes out transparent rather
    // than failing.
    if (!font || !font->valid() || !font->texture()) return cov;
    const Image& atlas = font->texture()->image();
    std::vector<GlyphQuad> quads;
    font->Layout(text, size, TextBox{0, 0, float(w), float(h)}, TextAlignH::Center, TextAlignV::Middle, quads);
    for (const GlyphQuad& q : quads) {
        const int x0 = std::max(0, int(std::floor(q.x0))), x1 = std::min(w, int(std::ceil(q.x1)));
        const int y0 = std::max(0, int(std::floor(q.y0))), y1 = std::min(h, int(std::ceil(q.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Maps the pixel's centre linearly across the quad into the atlas; the 1e-3 floor
                // avoids dividing by zero on a zero-width quad.
                const float u = q.u0 + (q.u1 - q.u0) * ((x + 0.5f - q.x0) / std::max(1e-3f, q.x1 - q.x0));
                const float v = q.v0 + (q.v1 - q.v0) * ((y + 0.5f - q.y0) / std::max(1e-3f, q.y1 - q.y0));
                const int ax = std::clamp(int(u * atlas.width), 0, atlas.width - 1);
                const int ay = std::clamp(int(v * atlas.height), 0, atlas.height - 1);
                float& c = cov[size_t(y) * size_t(w) + size_t(x)];
                c = std::max(c, atlas.at(ax, ay)[3] / 255.0f);
            }
    }
    return cov;
}

void Disc(Image& img, float cx, float cy, float r, const Color& c) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over one pixel around the radius: with r = 40, a centre
            // 39.5 away is solid, 40 gives 0.5 and 40.5 nothing.
            Blend(img, x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
}

void Bar(Image& img, float x0, float y0, float x1, float y1, float thick, const Color& c) {
    const float len = std::max(1e-3f, std::hypot(x1 - x0, y1 - y0));
    for (int y = int(std::min(y0, y1) - thick); y <= int(std::max(y0, y1) + thick); ++y)
        for (int x = int(std::min(x0, x1) - thick); x <= int(std::max(x0, x1) + thick); ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // t marks the nearest point on the segment. Clamping it measures pixels beyond the
            // ends from the end point, which gives round caps. thick is the full width, hence the
            // half below.
            const float t = std::clamp((px * (x1 - x0) + py * (y1 - y0)) / (len * len), 0.0f, 1.0f);
            const float d = std::hypot(px - t * (x1 - x0), py - t * (y1 - y0));
            Blend(img, x, y, c, std::clamp(thick * 0.5f - d + 0.5f, 0.0f, 1.0f));
        }
}

// Mouth as a curve: bend > 0 smiles, < 0 frowns.
void Mouth(Image& img, float cx, float cy, float w, float bend, const Color& c) {
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        // t runs from -1 to 1, so 1 - t * t is 0 at both ends and 1 in the middle: the corners
        // stay at cy and the centre moves by bend. y grows downwards, so a positive bend smiles.
        const float t0 = float(i) / steps * 2 - 1, t1 = float(i + 1) / steps * 2 - 1;
        Bar(img, cx + t0 * w, cy + bend * (1 - t0 * t0) , cx + t1 * w, cy + bend * (1 - t1 * t1), 4.5f, c);
    }
}

Image Face(int index) {
    const int n = 96;
    Image img = Image::Filled(n, n, 0, 0, 0, 0);
    const bool hurt = index < 6;
    const Color skin = hurt ? Color(0.55f, 0.8f, 1.0f, 1) : Color(1.0f, 0.82f, 0.2f, 1);
    const Color ink(0.16f, 0.1f, 0.06f, 1);
    Disc(img, 48, 48, 44, Color(0.12f, 0.08f, 0.05f, 1));
    Disc(img, 48, 48, 40, skin);
    // Variants repeat every six, so 12 and 13 are built like 6 and 7; the cheeks added from index
    // 10 tell them apart.
    const int v = index % 6;
    // eyes
    if (hurt && (v == 1 || v == 4)) {  // dizzy crosses
        for (float ex : {32.0f, 64.0f}) {
            Bar(img, ex - 7, 33, ex + 7, 47, 4, ink);
            Bar(img, ex - 7, 47, ex + 7, 33, 4, ink);
        }
    } else if (!hurt && v % 3 == 1) {  // happy closed eyes
        for (float ex : {32.0f, 64.0f}) Mouth(img, ex, 42, 8, -6, ink);
    } else {
        for (float ex : {32.0f, 64.0f}) Disc(img, ex, 40, 6, ink);
    }
    if (!hurt && v % 3 == 2) {  // angry brows
        Bar(img, 22, 26, 40, 32, 4, ink);
        Bar(img, 56, 32, 74, 26, 4, ink);
    }
    // mouth
    if (hurt) {
        if (v % 2 == 0) Mouth(img, 48, 72, 16, -8, ink);
        else Disc(img, 48, 70, 8, ink);
        if (v >= 3) Disc(img, 72, 58, 6, Color(0.3f, 0.6f, 1.0f, 1));  // a tear
    } else {
        if (v % 2 == 0) {
            Mouth(img, 48, 62, 18, 12, ink);
        } else {
            Disc(img, 48, 66, 11, ink);
            Disc(img, 48, 70, 6, Color(0.95f, 0.35f, 0.35f, 1));
        }
        if (index >= 10) Disc(img, 22, 56, 6, Color(1.0f, 0.5f, 0.5f, 0.8f)), Disc(img, 74, 56, 6, Color(1.0f, 0.5f, 0.5f, 0.8f));
    }
    return img;
}

Image Plate(int w, int h) {
    Image img = Image::Filled(w, h, 0, 0, 0, 0);
    const float r = h * 0.3f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each pixel centre is clamped into a rectangle inset by r, and its distance from
            // there rounds the corners. At 256 x 96, r is 28.8 and the rim begins at d = 24.8.
            // std::clamp needs w to be at least 2 * r.
            const float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float inside = std::clamp(r - d, 0.0f, 1.0f);
            const bool rim = d > r - 4;
            Blend(img, x, y, rim ? Color(1, 1, 1, 0.95f) : Color(0.1f, 0.12f, 0.22f, 0.85f), inside);
        }
    return img;
}

Color RankColor(int standing) {
    switch (standing) {
        case 0: return Color(1.0f, 0.8f, 0.1f, 1);
        case 1: return Color(0.85f, 0.9f, 0.98f, 1);
        case 2: return Color(1.0f, 0.6f, 0.3f, 1);
        default: return Color(1, 1, 1, 1);
    }
}

}  // namespace

Image DrawLabel(const std::string& text, int w, int h, float size, const Color& fill, const Color& outline) {
    Image img = Image::Filled(w, h, 0, 0, 0, 0);
    int r = std::max(2, int(size / 12));
    // Long names shrink to fit the label rather than lose their ends.
    if (const FontPtr& font = Font::DefaultBold(); font && font->valid()) {
        const float width = font->Measure(text, size).x;
        const float room = float(w - 2 * r - 4);
        // Takes text width as proportional to size: a name measuring 300 at size 58 in a 264-wide
        // label has 252 of room, so it is drawn at 48.72. The outline radius then follows the new
        // size.
        if (width > room) size *= room / width;
        r = std::max(2, int(size / 12));
    }
    const std::vector<float> cov = Coverage(text, w, h, size);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float o = 0;
            // The outline is the highest coverage within r pixels, which thickens the glyphs
            // evenly in all directions. Once o reaches 1 no further row can raise it, so the
            // search stops.
            for (int dy = -r; dy <= r && o < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > r * r) continue;
                    o = std::max(o, cov[size_t(sy) * size_t(w) + size_t(sx)]);
                }
            Blend(img, x, y, outline, o);
            Blend(img, x, y, fill, cov[size_t(y) * size_t(w) + size_t(x)]);
        }
    return img;
}

const CardArt& CardArt::Shared() {
    static const CardArt art = [] {
        CardArt a;
        const Color outline(0.08f, 0.06f, 0.15f, 1);
        for (int s = 0; s < kRankCount; ++s)
            a.positions.push_back(Texture::FromImage("card:rank" + std::to_string(s + 1),
                                                     DrawLabel(std::to_string(s + 1), 96, 96, 84, RankColor(s), outline)));
        const char* suffix[] = {"st", "nd", "rd", "th"};
        for (int i = 0; i < 4; ++i)
            a.th.push_back(Texture::FromImage(std::string("card:") + suffix[i],
                                              DrawLabel(suffix[i], 64, 48, 40, RankColor(i), outline)));
        for (int i = 0; i < kFaceCount; ++i) a.face.push_back(Texture::FromImage("card:face" + std::to_string(i), Face(i)));
        a.back = Texture::FromImage("card:back", Plate(256, 96));
        return a;
    }();
    return art;
}

TexturePtr CardArt::NameLabel(const std::string& name) {
    // Every race draws the same few names again: each is drawn once per process, and every
    // card still gets a texture of its own.
    static std::mutex lock;
    static std::unordered_map<std::string, Image> drawn;
    // Held through lookup, drawing and insertion, so two threads asking for the same new name
    // can't both draw it. Size and colours are fixed, so the name alone is a sufficient key.
    std::lock_guard<std::mutex> hold(lock);
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.emplace(name, DrawLabel(name, 264, 72, 58, Color(1, 1, 1, 1), Color(0.08f, 0.06f, 0.15f, 1))).first;
    return Texture::FromImage("card:name:" + name, it->second);
}

}  // namespace kr
