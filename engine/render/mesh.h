#pragma once
// Mesh: triangles with per-vertex position, normal, colour and texture coordinate, kept on
// the CPU. The GL backend uploads a mesh on first draw and again when its version changes;
// headless runs never upload. Meshes are shared (MeshPtr): many renderers drawing the same
// mesh with the same material are drawn as one instanced batch.
//
// Winding: front faces are clockwise seen from outside, in the world's left-handed axes
// (the normal is cross(b - a, c - a) and points outward).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/bounds.h"

namespace kr {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1};
    Vec2 uv{0};
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return mName; }
    const std::vector<Vertex>& vertices() const { return mVertices; }
    const std::vector<uint32_t>& indices() const { return mIndices; }
    size_t triangleCount() const { return mIndices.size() / 3; }
    const Bounds& bounds() const { return mBounds; }

    // Replaces the geometry and recomputes the bounds.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Appends another mesh's triangles carried by a matrix (normals by its inverse transpose).
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f), const Vec4& tint = Vec4(1));
    // Turns shared vertices into one vertex per triangle corner with the face's normal:
    // the flat-shaded low-poly look.
    void MakeFlatShaded();
    void RecalculateBounds();

    uint32_t version() const { return mVersion; }
    // Set on the stand-in for a model that failed to load, drawn magenta.
    bool placeholder = false;
    // Set by the GL backend: its slot for this mesh, and the version it last uploaded.
    uint32_t backendId = 0;
    uint32_t uploadedVersion = 0;

    using ReleaseHook = void (*)(uint32_t backendId);
    static void SetReleaseHook(ReleaseHook hook);

private:
    std::string mName;
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
    Bounds mBounds;
    uint32_t mVersion = 1;
};

}  // namespace kr
