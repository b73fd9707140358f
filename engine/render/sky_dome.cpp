#include "engine/render/sky_dome.h"

#include <algorithm>
#include <cmath>

namespace kr {
namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
}  // namespace

Color SkyColorAt(const SkyParams& sky, float elevation) {
    const float up = std::sin(elevation * kDeg2Rad);
    if (up >= 0) return Mix(sky.horizon, sky.top, std::sqrt(up));
    return Mix(sky.horizon, sky.ground, std::min(-up * 4.0f, 1.0f));
}

MeshPtr BuildSkyDome(const SkyParams& sky, int segments) {
    // Denser near the horizon, where the gradient changes fastest.
    static const float kRings[] = {-12, -4, 0, 2, 5, 9, 15, 24, 36, 52, 70, 90};
    const int seg = std::max(6, segments);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // A ring of seg + 1 vertices (the seam twice) at an elevation, all of one colour.
    auto ring = [&](float degrees, const Vec4& color) {
        const float e = degrees * kDeg2Rad;
        for (int i = 0; i <= seg; ++i) {
            const float a = 2.0f * 3.14159265f * i / seg;
            Vertex v;
            v.position = {std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e)};
            v.normal = -v.position;
            v.color = color;
            vertices.push_back(v);
        }
    };
    // Below the lowest ring a cap of the plain ground colour closes the shell, so the sky
    // covers every direction and the camera needs no colour clear behind it.
    const Vec4 ground = sky.ground.toVec4();
    Vertex pole;
    pole.position = {0, -1, 0};
    pole.normal = -pole.position;
    pole.color = ground;
    vertices.push_back(pole);
    ring(kRings[0], ground);
    for (uint32_t i = 0; i < static_cast<uint32_t>(seg); ++i)
        for (uint32_t k : {0u, 2 + i, 1 + i}) indices.push_back(k);  // clockwise seen from the centre
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    const int rings = static_cast<int>(std::size(kRings));
    for (int r = 0; r < rings; ++r) ring(kRings[r], SkyColorAt(sky, kRings[r]).toVec4());
    const uint32_t row = static_cast<uint32_t>(seg + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int i = 0; i < seg; ++i) {
            const uint32_t a = first + r * row + i, b = a + 1, c = a + row, d = c + 1;
            // Clockwise seen from the centre: the normal of (a, b, c) points inward.
            for (uint32_t k : {a, b, c, b, d, c}) indices.push_back(k);
        }
    }
    auto mesh = std::make_shared<Mesh>("SkyDome");
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace kr
