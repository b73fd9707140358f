/*
 * Builds shapes and paints as closures and rasterises them in software. A shape function returns a
 * closure holding copies of its inputs, and the operations wrap such closures, so combined shapes
 * stay valid after their parts go out of scope. SdfCanvas evaluates them at pixel centres, turns
 * distance into coverage and blends into a premultiplied buffer. At and ToImage divide the alpha
 * back out.
 */
#include "game/ui/atlas/sdf_canvas.h"

#include <algorithm>
#include <cmath>

namespace kr::atlas {

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 pa, Color a, Vec2 pb, Color b) {
    Vec2 d = pb - pa;
    // The lower limit avoids dividing by zero when both points coincide; the dot product is then 0
    // and the paint is colour a everywhere.
    float len2 = std::max(glm::dot(d, d), 1e-6f);
    return [=](Vec2 p) { return Mix(a, b, glm::dot(p - pa, d) / len2); };
}

Paint Radial(Vec2 centre, float r, Color inner, Color outer) {
    return [=](Vec2 p) { return Mix(inner, outer, glm::length(p - centre) / std::max(r, 1e-3f)); };
}

Sdf Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Sdf Ellipse(Vec2 c, Vec2 radii) {
    // A close bound of the distance, exact enough near the edge for anti-aliasing.
    return [=](Vec2 p) {
        Vec2 q = p - c;
        // k0 is 1 on the edge and smaller inside, and dividing by k1 turns it into pixels. With
        // equal radii r the result reduces to length(q) - r, the circle's distance.
        float k0 = glm::length(q / radii);
        float k1 = glm::length(q / (radii * radii));
        // At the centre both lengths are 0 and the quotient is undefined, so the distance to the
        // nearest edge is returned.
        if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf RoundBox(Vec2 c, Vec2 halfSize, float radius) {
    return [=](Vec2 p) {
        // Measured from a box shrunk by the radius: the first term below is the distance outside
        // it, the second the negative depth inside, and subtracting the radius rounds the corners.
        Vec2 q = glm::abs(p - c) - halfSize + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        const size_t n = v.size();
        // Too few points enclose nothing; a huge distance paints no pixel and leaves a union
        // unchanged.
        if (n < 3) return 1e9f;
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec2 e = v[j] - v[i];
            Vec2 w = p - v[i];
            // b runs from the nearest point on this edge to p. Squared lengths are compared, so a
            // single square root at the end is enough.
            Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Each edge that crosses the horizontal line through p on one side of it flips the
            // sign, so an odd count means inside. Pairing >= with < counts a shared corner once.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // Clamping h to the ends gives round caps; a segment of zero length becomes a circle.
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

Sdf Star(Vec2 c, float outerR, float innerR, int points, float rotationDeg) {
    std::vector<Vec2> v;
    // Outer and inner corners alternate, so five points give ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg + 180.0f * i / points) * kDeg2Rad;
        float r = (i % 2 == 0) ? outerR : innerR;
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v));
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Outline(Sdf a, float halfWidth) {
    return [=](Vec2 p) { return std::abs(a(p)) - halfWidth; };
}
Sdf Grow(Sdf a, float d) {
    return [=](Vec2 p) { return a(p) - d; };
}
Sdf Offset(Sdf a, Vec2 delta) {
    // Sampling at p - delta moves the shape by +delta.
    return [=](Vec2 p) { return a(p - delta); };
}

SdfCanvas::SdfCanvas(int width, int height)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height, Vec4(0)) {}

void SdfCanvas::Fill(const Sdf& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            Vec2 p(x + 0.5f, y + 0.5f);
            float d = shape(p);
            if (d >= 0.5f) continue;
            // An edge through the pixel centre gives coverage 0.5, and half a pixel further in
            // gives 1.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * opacity;
            Color c = paint(p);
            float a = c.a * coverage;
            Vec4& dst = mPixels[static_cast<size_t>(y) * mWidth + x];
            dst = Vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
}

void SdfCanvas::Shadow(const Sdf& shape, Color c, float softness) {
    // The fade runs from s outside the edge to s inside it, reaching half strength on the edge.
    // The minimum keeps the division below finite.
    const float s = std::max(softness, 0.5f);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            float d = shape(Vec2(x + 0.5f, y + 0.5f));
            if (d >= s) continue;
            float t = std::clamp((s - d) / (2.0f * s), 0.0f, 1.0f);
            float a = c.a * t * t * (3.0f - 2.0f * t);
            Vec4& dst = mPixels[static_cast<size_t>(y) * mWidth + x];
            dst = Vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
}

void SdfCanvas::FillMask(const CoverageMask& mask, const Paint& paint, float opacity) {
    // Masks of another size are aligned at the top left and only the overlap is painted.
    const int w = std::min(mWidth, mask.width), h = std::min(mHeight, mask.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float coverage = mask.at(x, y) * opacity;
            if (coverage <= 0.0f) continue;
            Color c = paint(Vec2(x + 0.5f, y + 0.5f));
            float a = c.a * std::min(coverage, 1.0f);
            Vec4& dst = mPixels[static_cast<size_t>(y) * mWidth + x];
            dst = Vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
}

Color SdfCanvas::At(int x, int y) const {
    const Vec4& p = mPixels[static_cast<size_t>(y) * mWidth + x];
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail.
    if (p.w <= 0.0f) return Color::Clear();
    return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

Image SdfCanvas::ToImage() const {
    Image img;
    img.width = mWidth;
    img.height = mHeight;
    img.pixels.resize(static_cast<size_t>(mWidth) * mHeight * 4);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            Color c = At(x, y);
            uint8_t* o = img.at(x, y);
            o[0] = to8(c.r);
            o[1] = to8(c.g);
            o[2] = to8(c.b);
            o[3] = to8(c.a);
        }
    return img;
}

}  // namespace kr::atlas
