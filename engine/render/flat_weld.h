#pragma once
// Flat-triangle welding: the same flat-shaded picture from fewer vertices.
//
// Our meshes are flat-shaded, so every triangle carries three corners of its own that repeat
// its normal and colour. A software rasteriser fetches and shades each of them. With the
// colour interpolated `flat` only the triangle's last corner (the provoking vertex in GLES)
// has to carry the face's normal and colour; the other two corners only bring a position
// (and a texture coordinate), which neighbouring triangles can share. Welding keeps each
// triangle's corners in their winding, turned so that a vertex holding its face's normal and
// colour comes last, and lets triangles share every vertex they can: a unit box drops from
// 36 vertices to 9, a sphere to under two fifths.
//
// Only meshes whose triangles each have one normal and one colour on all three corners can
// be drawn this way; any other mesh (a smooth sky gradient) gets no welded form.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"

namespace kr {

struct WeldedMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles; the last corner of each carries its face
};

// True when every triangle has one normal and one colour on all three corners (and every
// index is in range): the meshes WeldFlatTriangles accepts.
bool HasFlatFaces(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);

// keepUv: corners share a vertex only where their texture coordinates agree too (meshes
// drawn with a texture). Without it the welded vertices' texture coordinates are those of
// some corner at that position, fit only for drawing without a texture.
std::optional<WeldedMesh> WeldFlatTriangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                                            bool keepUv);

}  // namespace kr
