/*
 * Appends textured quads to one growing vertex and index list, as two triangles each, with colours
 * packed into bytes.
 */
#include "engine/render/fx/fx_mesh.h"

#include "engine/math/mathf.h"

namespace kr {

FxVertex MakeFxVertex(const Vec3& p, const Vec2& uv, const Color& c) {
    // Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    return {p, uv, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void FxMesh::AddQuad(const Vec3 p[4], const Vec2 uv[4], const Color c[4]) {
    // Must be read before the vertices are pushed; a second quad then gets indices 4, 5, 6, 4, 6,
    // 7.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(MakeFxVertex(p[i], uv[i], c[i]));
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void FxMesh::AddQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Color& c) {
    const Vec3 p[4] = {p0, p1, p2, p3};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color cs[4] = {c, c, c, c};
    AddQuad(p, uv, cs);
}

}  // namespace kr
