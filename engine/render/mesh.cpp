/*
 * Holds and edits triangle geometry on the CPU. SetGeometry, Append and MakeFlatShaded each raise
 * the version, which is how the backend learns that its uploaded copy is stale. The first two also
 * recompute the bounds, since they change which positions the mesh holds. On destruction, a mesh
 * that has a backend slot reports it through one hook shared by all meshes.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace kr {
namespace {
Mesh::ReleaseHook gReleaseHook = nullptr;
}

// Each bit of i picks min or max on one axis: i = 5 takes max.x, min.y, max.z. Under rotation the
// new box can be larger than the tightest fit around the contents.
Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    if (!valid()) return out;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(Vec3(m * Vec4(corner, 1.0f)));
    }
    return out;
}

Mesh::Mesh(std::string name) : mName(std::move(name)) {}

Mesh::~Mesh() {
    if (backendId != 0 && gReleaseHook) gReleaseHook(backendId);
}

void Mesh::SetReleaseHook(ReleaseHook hook) { gReleaseHook = hook; }

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    // Drop a trailing partial triangle and any index past the vertex list: bad data from a
    // file must not reach the GPU.
    mIndices.resize(mIndices.size() - mIndices.size() % 3);
    // After an erase t stays put, because the next triangle has moved into its place.
    for (size_t t = 0; t < mIndices.size();) {
        if (mIndices[t] >= mVertices.size() || mIndices[t + 1] >= mVertices.size() || mIndices[t + 2] >= mVertices.size())
            mIndices.erase(mIndices.begin() + static_cast<long>(t), mIndices.begin() + static_cast<long>(t) + 3);
        else
            t += 3;
    }
    RecalculateBounds();
    ++mVersion;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, const Vec4& tint) {
    // Taken before any vertex is added: with 10 vertices already here, the other mesh's index 2
    // becomes 12.
    const uint32_t base = static_cast<uint32_t>(mVertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Scaling x by -1 alone gives a negative determinant; mirroring two axes gives a positive one
    // and needs no swap.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (const Vertex& v : other.mVertices) {
        Vertex w = v;
        w.position = Vec3(transform * Vec4(v.position, 1.0f));
        const Vec3 n = normalMatrix * v.normal;
        w.normal = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
        w.color = v.color * tint;
        mVertices.push_back(w);
    }
    for (size_t i = 0; i + 2 < other.mIndices.size(); i += 3) {
        // A mirroring matrix turns the winding inside out; swap two corners to keep it.
        mIndices.push_back(base + other.mIndices[i]);
        mIndices.push_back(base + other.mIndices[i + (mirrored ? 2 : 1)]);
        mIndices.push_back(base + other.mIndices[i + (mirrored ? 1 : 2)]);
    }
    RecalculateBounds();
    ++mVersion;
}

// Each triangle gets three vertices of its own, so a cube of 8 shared vertices and 12 triangles
// ends with 36.
void Mesh::MakeFlatShaded() {
    std::vector<Vertex> flat;
    std::vector<uint32_t> idx;
    flat.reserve(mIndices.size());
    idx.reserve(mIndices.size());
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        Vertex a = mVertices[mIndices[i]], b = mVertices[mIndices[i + 1]], c = mVertices[mIndices[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle collapsed to a line or point has a cross product near zero, which can't be
        // normalised safely, so it gets an upward normal.
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
        a.normal = b.normal = c.normal = n;
        for (const Vertex* v : {&a, &b, &c}) {
            idx.push_back(static_cast<uint32_t>(flat.size()));
            flat.push_back(*v);
        }
    }
    // The bounds are left alone, as the corners keep their positions.
    mVertices = std::move(flat);
    mIndices = std::move(idx);
    ++mVersion;
}

void Mesh::RecalculateBounds() {
    // Starts from an empty box so that the bounds can shrink as well as grow.
    mBounds = Bounds{};
    for (const Vertex& v : mVertices) mBounds.Encapsulate(v.position);
}

}  // namespace kr
