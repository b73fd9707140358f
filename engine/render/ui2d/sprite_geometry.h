#pragma once
// Triangles for one sprite drawn in a screen rectangle, in each image mode. Pure CPU work,
// shared by every backend and checked by the tests.
#include <vector>

#include "engine/render/ui2d/ui2d_types.h"

namespace kr::ui2d {

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangle list into vertices
    void clear() { vertices.clear(); indices.clear(); }
};

// Appends the triangles of d (its type picks the mode) to out.
void BuildSpriteGeometry(const SpriteDraw& d, Geometry& out);

void BuildSimple(const SpriteDraw& d, Geometry& out);
// Nine patches: corners keep the sprite's border size in pixels, edges stretch one way, the
// middle both. A rect smaller than the borders shrinks them in proportion.
void BuildSliced(const SpriteDraw& d, Geometry& out);
void BuildFilled(const SpriteDraw& d, Geometry& out);

// One textured quad; uv corners (u0, v0) top-left to (u1, v1) bottom-right.
void AppendQuad(Geometry& out, const Rect& r, float u0, float v0, float u1, float v1, const Color& c);

// Sum of triangle areas, in square pixels (for checks).
float GeometryArea(const Geometry& g, size_t firstIndex = 0);

}  // namespace kr::ui2d
