#pragma once
// FxMesh: world-space triangles of effects (billboards, ribbons, ground decals), built on
// the CPU each frame and streamed by the GL effects pass.
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace kr {

struct FxVertex {
    Vec3 position;
    Vec2 uv;
    uint8_t r, g, b, a;
};

struct FxMesh {
    std::vector<FxVertex> vertices;
    std::vector<uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order around the quad: uv (0,0), (1,0), (1,1), (0,1).
    void AddQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Color& c);
    void AddQuad(const Vec3 p[4], const Vec2 uv[4], const Color c[4]);
    size_t quadCount() const { return indices.size() / 6; }
};

FxVertex MakeFxVertex(const Vec3& p, const Vec2& uv, const Color& c);

}  // namespace kr
