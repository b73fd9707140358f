/*
 * Turns one SpriteDraw into triangles appended to a Geometry. BuildSpriteGeometry picks a builder
 * by image type; quads go through AppendQuad, while the radial fill writes its own fan around a
 * centre vertex. Builders append without clearing, and indices are absolute positions in the
 * shared vertex list, so many draws can build up in one Geometry. A draw with nothing to show adds
 * no indices, which a caller can tell from the unchanged index count.
 */
#include "engine/render/ui2d/sprite_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace kr::ui2d {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because casting a float outside the range of uint8_t is undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

Vertex MakeVertex(float x, float y, float u, float v, const Color& c) {
    return {x, y, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

UvRect SpriteUv(const Sprite* s) { return s ? s->uv() : UvRect{}; }

// Simple and filled images may keep the sprite's aspect, centred in the rect.
Rect DrawRect(const SpriteDraw& d) {
    if (!d.preserveAspect || !d.sprite || d.sprite->width() <= 0 || d.sprite->height() <= 0) return d.rect;
    const float aspect = d.sprite->width() / d.sprite->height();
    Rect r = d.rect;
    // A 100x50 sprite has aspect 2. In a 300x100 rect the ratio is 3, so the width drops to 200
    // and x moves right by 50; in a 100x100 rect the height drops to 50 and y moves down by 25.
    // The max keeps a zero height from dividing by zero.
    if (r.w / std::max(r.h, 1e-6f) > aspect) {
        r.w = r.h * aspect;
        r.x = d.rect.x + (d.rect.w - r.w) * 0.5f;
    } else {
        r.h = r.w / aspect;
        r.y = d.rect.y + (d.rect.h - r.h) * 0.5f;
    }
    return r;
}

// Point on the edge of the square [-1, 1]^2 in direction angle (screen axes, y down).
Vec2 SquareEdge(float angle) {
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    // Dividing by the larger component puts that one at exactly 1 or -1: 30 degrees, (0.866, 0.5),
    // becomes (1, 0.577). The larger one is never below about 0.707, so the division is well
    // defined.
    const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    return dir / m;
}

// With y down, growing angles turn clockwise on screen, so a quarter turn from Right is Bottom.
float OriginAngle(FillOrigin o) {
    switch (o) {
        case FillOrigin::Right: return 0.0f;
        case FillOrigin::Bottom: return kTwoPi * 0.25f;
        case FillOrigin::Left: return kTwoPi * 0.5f;
        case FillOrigin::Top: return kTwoPi * 0.75f;
    }
    return 0.0f;
}
}  // namespace

Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rects that don't overlap give a zero size, not a negative one: spans 0..10 and 20..30 give
    // x0 = 20, x1 = 10, width 0. Such a result stays empty through further intersections.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void AppendQuad(Geometry& out, const Rect& r, float u0, float v0, float u1, float v1, const Color& c) {
    // Taken before the pushes, so the indices point at this quad's own corners. With 8 vertices
    // already stored they are 8, 9, 10 and 8, 10, 11, two triangles sharing the top-left to
    // bottom-right diagonal.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(MakeVertex(r.x, r.y, u0, v0, c));
    out.vertices.push_back(MakeVertex(r.xMax(), r.y, u1, v0, c));
    out.vertices.push_back(MakeVertex(r.xMax(), r.yMax(), u1, v1, c));
    out.vertices.push_back(MakeVertex(r.x, r.yMax(), u0, v1, c));
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

void BuildSimple(const SpriteDraw& d, Geometry& out) {
    const Rect r = DrawRect(d);
    if (r.empty()) return;
    const UvRect uv = SpriteUv(d.sprite);
    AppendQuad(out, r, uv.u0, uv.v0, uv.u1, uv.v1, d.color);
}

void BuildSliced(const SpriteDraw& d, Geometry& out) {
    // This fallback honours preserveAspect through DrawRect; the nine patches below use the whole
    // rect.
    if (!d.sprite || !d.sprite->border().any()) {
        BuildSimple(d, out);
        return;
    }
    const Rect& r = d.rect;
    if (r.empty()) return;
    const Sprite& s = *d.sprite;
    SpriteBorder b = s.border();
    // Borders wider than the rect shrink together so the corners still meet.
    if (b.left + b.right > r.w) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the
        // middle column has no width. The divisor exceeds r.w, which is positive here.
        const float k = r.w / (b.left + b.right);
        b.left *= k;
        b.right *= k;
    }
    if (b.top + b.bottom > r.h) {
        const float k = r.h / (b.top + b.bottom);
        b.top *= k;
        b.bottom *= k;
    }
    // Texture cuts use the unscaled border, so a shrunken corner still shows its whole part of the
    // sprite, only smaller.
    const SpriteBorder& sb = s.border();
    const float xs[4] = {r.x, r.x + b.left, r.xMax() - b.right, r.xMax()};
    const float ys[4] = {r.y, r.y + b.top, r.yMax() - b.bottom, r.yMax()};
    const float px[4] = {0, sb.left, s.width() - sb.right, s.width()};
    const float py[4] = {0, sb.top, s.height() - sb.bottom, s.height()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !d.fillCenter) continue;
            const Rect patch{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (patch.empty()) continue;
            const Vec2 uv0 = s.uvAt(px[i], py[j]);
            const Vec2 uv1 = s.uvAt(px[i + 1], py[j + 1]);
            AppendQuad(out, patch, uv0.x, uv0.y, uv1.x, uv1.y, d.color);
        }
    }
}

void BuildFilled(const SpriteDraw& d, Geometry& out) {
    const float amount = Clamp01(d.fillAmount);
    const Rect r = DrawRect(d);
    if (amount <= 0.0f || r.empty()) return;
    const UvRect uv = SpriteUv(d.sprite);

    if (d.fillMethod == FillMethod::Horizontal) {
        const bool fromRight = d.fillOrigin == FillOrigin::Right;
        const float w = r.w * amount;
        // The texture range is cropped by the same share as the width, so the image is uncovered
        // and not squashed. At 0.25 from the right, a 200 pixel rect gets its last 50 pixels and
        // the last quarter of u. Origins other than Right fill from the left.
        const float du = (uv.u1 - uv.u0) * amount;
        const Rect part{fromRight ? r.xMax() - w : r.x, r.y, w, r.h};
        if (fromRight) AppendQuad(out, part, uv.u1 - du, uv.v0, uv.u1, uv.v1, d.color);
        else AppendQuad(out, part, uv.u0, uv.v0, uv.u0 + du, uv.v1, d.color);
        return;
    }
    if (d.fillMethod == FillMethod::Vertical) {
        const bool fromTop = d.fillOrigin == FillOrigin::Top;
        const float h = r.h * amount;
        const float dv = (uv.v1 - uv.v0) * amount;
        const Rect part{r.x, fromTop ? r.y : r.yMax() - h, r.w, h};
        if (fromTop) AppendQuad(out, part, uv.u0, uv.v0, uv.u1, uv.v0 + dv, d.color);
        else AppendQuad(out, part, uv.u0, uv.v1 - dv, uv.u1, uv.v1, d.color);
        return;
    }

    // Radial: a fan from the centre over the part of the square the sweep covers, worked out
    // on the unit square so a quarter of the amount is always a quarter of the image.
    const float start = OriginAngle(d.fillOrigin);
    const float dir = d.fillClockwise ? 1.0f : -1.0f;
    const float sweep = amount * kTwoPi;
    // Distances swept from start, in radians along the fill direction. Each becomes a rim vertex.
    // The square's corners inside the sweep must be among them, or a straight edge between two rim
    // points would cut the corner off.
    std::vector<float> params{0.0f};
    for (int k = 0; k < 4; ++k) {
        const float corner = kTwoPi * (0.125f + 0.25f * k);
        // Clockwise from Bottom (90 degrees), the corners at 45, 135, 225 and 315 lie 315, 45, 135
        // and 225 degrees into the sweep. A half fill keeps 45 and 135, so params ends as 0, 45,
        // 135, 180 and makes three triangles.
        const float t = Repeat(dir * (corner - start), kTwoPi);
        if (t > 0.0f && t < sweep) params.push_back(t);
    }
    std::sort(params.begin(), params.end());
    // Kept corners are strictly below sweep, so adding it after the sort keeps the list in order.
    params.push_back(sweep);

    const auto toVertex = [&](Vec2 p) {
        const float fx = (p.x + 1.0f) * 0.5f, fy = (p.y + 1.0f) * 0.5f;
        return MakeVertex(r.x + fx * r.w, r.y + fy * r.h, uv.u0 + fx * (uv.u1 - uv.u0),
                          uv.v0 + fy * (uv.v1 - uv.v0), d.color);
    };
    const uint32_t centre = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(toVertex({0.0f, 0.0f}));
    for (float t : params) out.vertices.push_back(toVertex(SquareEdge(start + dir * t)));
    for (uint32_t k = 0; k + 1 < params.size(); ++k) {
        out.indices.push_back(centre);
        out.indices.push_back(centre + 1 + k);
        out.indices.push_back(centre + 2 + k);
    }
}

void BuildSpriteGeometry(const SpriteDraw& d, Geometry& out) {
    switch (d.type) {
        case ImageType::Simple: BuildSimple(d, out); break;
        case ImageType::Sliced: BuildSliced(d, out); break;
        case ImageType::Filled: BuildFilled(d, out); break;
    }
}

float GeometryArea(const Geometry& g, size_t firstIndex) {
    float area = 0.0f;
    for (size_t i = firstIndex; i + 2 < g.indices.size(); i += 3) {
        const Vertex& a = g.vertices[g.indices[i]];
        const Vertex& b = g.vertices[g.indices[i + 1]];
        const Vertex& c = g.vertices[g.indices[i + 2]];
        // Half the cross product of two edges. Its sign depends on winding, and a
        // counter-clockwise radial fill winds opposite to the quads, hence the absolute value.
        // Overlapping triangles count separately.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace kr::ui2d
