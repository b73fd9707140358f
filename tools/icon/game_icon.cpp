/*
 * Paints an icon of any size from a fixed list of shapes and returns it as RGBA bytes. Scene lists
 * the shapes from back to front in coordinates from 0 to 1, with y growing downwards; each has a
 * test for being inside and a colour function. DrawGameIcon takes several sample points in each
 * pixel, paints the shapes that contain the point over one another and averages the samples, which
 * smooths the edges. The first shape doubles as the outline of the whole icon, so it must stay
 * first.
 */
#include "tools/icon/game_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kr::icon {
namespace {

struct Vec {
    float x, y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

struct Rgba {
    float r, g, b, a;
};
// Reads 0xRRGGBB: 0xFF9E3D gives red 1.0, green 158/255 = 0.62 and blue 61/255 = 0.24.
Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
// Gives a at t = 0 and b at t = 1. t is not clamped, so callers keep it in that range.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A shape: whether a point is inside, and its colour there.
struct Shape {
    std::function<bool(Vec)> inside;
    // Asked only for points that inside has accepted.
    std::function<Rgba(Vec)> colour;
};

std::function<Rgba(Vec)> Flat(Rgba c) {
    return [c](Vec) { return c; };
}

bool InCircle(Vec p, Vec c, float r) { return Dot(p - c, p - c) <= r * r; }

// Inside the capsule around segment ab, radius r tapering linearly to r2 at b.
bool InStroke(Vec p, Vec a, Vec b, float r, float r2) {
    const Vec ab = b - a;
    // Finds the nearest point of the segment; clamping makes the ends round. The points a and b
    // must differ, or this divides by zero. For the bar from (0.25, 0.665) to (0.75, 0.665), the
    // point (0.5, 0.68) gives t = 0.5 and lies 0.015 away, inside the radius of 0.022.
    const float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
    const Vec q{a.x + ab.x * t, a.y + ab.y * t};
    const float radius = r + (r2 - r) * t;
    return Dot(p - q, p - q) <= radius * radius;
}

// Convex polygon, corners in either winding.
bool InPolygon(Vec p, const std::vector<Vec>& corners) {
    bool pos = false, neg = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The sign tells on which side of the edge p lies, and the modulo closes the outline from
        // the last corner to the first. A point is outside once it has edges on both sides; one
        // exactly on an edge sets neither flag there and can still be inside.
        const float c = Cross(corners[(i + 1) % corners.size()] - corners[i], p - corners[i]);
        pos |= c > 0.0f;
        neg |= c < 0.0f;
    }
    return !(pos && neg);
}

bool InRoundedBox(Vec p, Vec lo, Vec hi, float r) {
    // Moves p to the nearest point of the box shrunk by r and compares the distance with r. For
    // the badge that inner box runs from 0.21 to 0.79, so its corner (0.02, 0.02) is 0.27 away and
    // cut off at r = 0.19. The box must be at least 2r wide and high, as std::clamp needs ordered
    // bounds.
    const float x = std::clamp(p.x, lo.x + r, hi.x - r), y = std::clamp(p.y, lo.y + r, hi.y - r);
    return Dot(p - Vec{x, y}, p - Vec{x, y}) <= r * r;
}

// List order is paint order: moving an entry changes what covers what.
std::vector<Shape> Scene() {
    const Rgba sky0 = Hex(0xFF9E3D), sky1 = Hex(0xE8486B), sky2 = Hex(0x4B2A7B);
    const Rgba sun = Hex(0xFFE27A), road = Hex(0x2E2B3F), line = Hex(0xFFF4D6), kerb = Hex(0xF2F2F2);
    const Rgba body = Hex(0x15142A), jacket = Hex(0x1F6FD1), helmet = Hex(0xE63946), visor = Hex(0x101018);
    const Rgba bat = Hex(0xD9984F), tail = Hex(0xFF3B30), tyre = Hex(0x0B0B12);
    const float horizon = 0.60f;
    std::vector<Shape> s;
    // The badge with its sunset sky.
    s.push_back({[](Vec p) { return InRoundedBox(p, {0.02f, 0.02f}, {0.98f, 0.98f}, 0.19f); },
                 [=](Vec p) {
                     // Runs from 0 at the top of the badge to 1 at y = 0.62, with the middle
                     // colour at 0.55. At y = 0.32, t is 0.5, so the colour is 0.5 / 0.55 = 91% of
                     // the way from sky0 to sky1.
                     const float t = std::clamp((p.y - 0.02f) / 0.6f, 0.0f, 1.0f);
                     return t < 0.55f ? Mix(sky0, sky1, t / 0.55f) : Mix(sky1, sky2, (t - 0.55f) / 0.45f);
                 }});
    // The sun, sitting on the horizon, with two bands cut out of its lower half.
    s.push_back({[=](Vec p) {
                     if (!InCircle(p, {0.5f, horizon - 0.02f}, 0.27f) || p.y > horizon) return false;
                     // Counts steps of 0.05 below y = 0.44; of every two steps the first 1.3 are
                     // painted. At y = 0.47 the count is 0.6 and the sun shows; at y = 0.52 it is
                     // 1.6 and the sky shows through.
                     const float band = (p.y - 0.44f) / 0.05f;
                     return p.y < 0.44f || (std::fmod(band, 2.0f) < 1.3f);
                 },
                 Flat(sun)});
    // The road into the distance, with its kerbs and dashed middle line.
    const float inBadge = 0.98f;
    s.push_back({[=](Vec p) {
                     return p.y >= horizon && p.y <= inBadge &&
                            InPolygon(p, {{0.47f, horizon}, {0.53f, horizon}, {1.05f, 1.0f}, {-0.05f, 1.0f}});
                 },
                 [=](Vec p) {
                     // 0 at the horizon and 1 at the bottom edge, so the tint from the sky fades
                     // as the road comes nearer.
                     const float d = (p.y - horizon) / (1.0f - horizon);
                     return Mix(Mix(road, sky2, 0.35f), road, d);
                 }});
    // side mirrors the corners about x = 0.5, which also reverses their winding; InPolygon accepts
    // both. The lambdas must copy side, since they run after the loop has ended.
    for (float side : {-1.0f, 1.0f}) {
        s.push_back({[=](Vec p) {
                         return p.y >= horizon &&
                                InPolygon(p, {{0.5f + side * 0.03f, horizon}, {0.5f + side * 0.036f, horizon},
                                              {0.5f + side * 0.62f, 1.0f}, {0.5f + side * 0.52f, 1.0f}});
                     },
                     Flat(kerb)});
    }
    // z moves a dash nearer and makes it longer and wider: z = 0 spans y 0.62 to 0.65, z = 0.5
    // spans 0.82 to 0.91.
    for (float z : {0.0f, 0.22f, 0.5f}) {
        const float y0 = horizon + 0.02f + z * 0.4f, y1 = y0 + 0.03f + z * 0.12f;
        const float w0 = 0.004f + z * 0.02f, w1 = w0 + 0.006f;
        s.push_back({[=](Vec p) { return InPolygon(p, {{0.5f - w0, y0}, {0.5f + w0, y0}, {0.5f + w1, y1}, {0.5f - w1, y1}}); },
                     Flat(line)});
    }
    // The motorbike from behind: tyre, mudguard with its tail light, the handlebar.
    s.push_back({[](Vec p) { return InRoundedBox(p, {0.44f, 0.76f}, {0.56f, 0.97f}, 0.05f); }, Flat(tyre)});
    s.push_back({[](Vec p) { return InPolygon(p, {{0.33f, 0.70f}, {0.67f, 0.70f}, {0.60f, 0.83f}, {0.40f, 0.83f}}); },
                 Flat(body)});
    s.push_back({[](Vec p) { return InRoundedBox(p, {0.43f, 0.755f}, {0.57f, 0.795f}, 0.02f); }, Flat(tail)});
    s.push_back({[](Vec p) { return InStroke(p, {0.25f, 0.665f}, {0.75f, 0.665f}, 0.022f, 0.022f); }, Flat(body)});
    // The rider: jacket, left arm down to the bar, right arm up with the bat.
    s.push_back({[](Vec p) { return InPolygon(p, {{0.35f, 0.50f}, {0.65f, 0.50f}, {0.60f, 0.72f}, {0.40f, 0.72f}}); },
                 Flat(jacket)});
    s.push_back({[](Vec p) { return InStroke(p, {0.38f, 0.53f}, {0.27f, 0.655f}, 0.042f, 0.034f); }, Flat(jacket)});
    s.push_back({[](Vec p) { return InStroke(p, {0.62f, 0.53f}, {0.76f, 0.42f}, 0.042f, 0.034f); }, Flat(jacket)});
    s.push_back({[](Vec p) { return InStroke(p, {0.77f, 0.43f}, {0.87f, 0.16f}, 0.026f, 0.05f); }, Flat(bat)});
    // Painted after the bat, so that it covers the thin end.
    s.push_back({[](Vec p) { return InCircle(p, {0.765f, 0.425f}, 0.036f); }, Flat(body)});
    // The helmet from behind: its racing stripe and the rim over the collar.
    s.push_back({[](Vec p) { return InCircle(p, {0.5f, 0.42f}, 0.11f); }, Flat(helmet)});
    // Repeats the helmet's circle so that the stripe ends at its outline.
    s.push_back({[](Vec p) { return InCircle(p, {0.5f, 0.42f}, 0.11f) && std::fabs(p.x - 0.5f) < 0.022f; },
                 Flat(Hex(0xFFFFFF))});
    s.push_back({[](Vec p) { return InRoundedBox(p, {0.40f, 0.485f}, {0.60f, 0.515f}, 0.012f); }, Flat(visor)});
    return s;
}

}  // namespace

// Returns size * size * 4 bytes, row by row, with colour not multiplied by alpha. Size 0 gives an
// empty vector.
std::vector<uint8_t> DrawGameIcon(int size) {
    const std::vector<Shape> scene = Scene();
    // Small sizes get more samples a pixel: their edges are most of what shows.
    const int n = size <= 64 ? 8 : 4;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    // The centre of a sample cell, divided by size so that the same scene fits
                    // every icon size.
                    const Vec p{(px + (sx + 0.5f) / n) / size, (py + (sy + 0.5f) / n) / size};
                    Rgba c{0, 0, 0, 0};
                    // Everything lies on the badge, the first shape.
                    if (!scene.front().inside(p)) continue;
                    for (const Shape& shape : scene) {
                        if (!shape.inside(p)) continue;
                        const Rgba s = shape.colour(p);
                        // Paints s over what is there, with c held premultiplied. For an opaque
                        // colour the old value drops out, so the last shape containing the point
                        // wins.
                        c = {s.r * s.a + c.r * (1 - s.a), s.g * s.a + c.g * (1 - s.a), s.b * s.a + c.b * (1 - s.a),
                             s.a + c.a * (1 - s.a)};
                    }
                    // Premultiplied while summing, so transparent samples add no colour.
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            }
            const float count = static_cast<float>(n * n);
            uint8_t* o = &out[(static_cast<size_t>(py) * size + px) * 4];
            const float alpha = a / count;
            auto channel = [&](float v) {
                // Dividing by the summed alpha undoes the premultiplying, and a pixel with no
                // coverage becomes 0 instead of dividing by zero. If 4 of 16 samples are pure red,
                // r and a are both 4: red is 255 and alpha is 0.25 * 255, rounded to 64.
                return static_cast<uint8_t>(std::lround(std::clamp(alpha > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255.0f));
            };
            o[0] = channel(r);
            o[1] = channel(g);
            o[2] = channel(b);
            o[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return out;
}

}  // namespace kr::icon
