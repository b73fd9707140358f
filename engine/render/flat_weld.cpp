/*
 * Rewrites an indexed mesh so that triangles share vertices, relying on `flat` drawing to read
 * normal and colour from the last corner only. HasFlatFaces admits the mesh first; then one greedy
 * pass over the triangles picks the vertex that will carry each face and reuses whatever exists at
 * the other two positions. The result depends on triangle order, and a vertex's face, once fixed,
 * stays.
 */
#include "engine/render/flat_weld.h"

#include <cstring>
#include <unordered_map>

namespace kr {
namespace {

// What corners must agree on to share a vertex, compared bit for bit.
struct CornerKey {
    // Position x, y, z, then u, v. Comparing bits makes 0.0 and -0.0 differ.
    float v[5];
    bool operator==(const CornerKey& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }
};

struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        // Hashes the same bits that operator== compares, so equal keys hash alike.
        uint64_t h = 1469598103934665603ull;
        uint32_t bits[5];
        std::memcpy(bits, k.v, sizeof(bits));
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

CornerKey KeyOf(const Vertex& v, bool keepUv) {
    // Zeroed coordinates make corners at one position equal whatever their texture coordinates.
    return {{v.position.x, v.position.y, v.position.z, keepUv ? v.uv.x : 0.0f, keepUv ? v.uv.y : 0.0f}};
}

bool SameFace(const Vertex& a, const Vertex& b) {
    return std::memcmp(&a.normal, &b.normal, sizeof(a.normal)) == 0 &&
           std::memcmp(&a.color, &b.color, sizeof(a.color)) == 0;
}

}  // namespace

bool HasFlatFaces(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    // Every index is checked before the loop below reads through it.
    for (uint32_t i : indices)
        if (i >= vertices.size()) return false;
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        if (!SameFace(a, vertices[indices[t + 1]]) || !SameFace(a, vertices[indices[t + 2]])) return false;
    }
    return true;
}

std::optional<WeldedMesh> WeldFlatTriangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                                            bool keepUv) {
    if (!HasFlatFaces(vertices, indices)) return std::nullopt;

    WeldedMesh out;
    out.vertices.reserve(vertices.size() / 2);
    out.indices.reserve(indices.size());
    // Welded vertices by key, chained through `next` when one position carries several faces.
    std::unordered_map<CornerKey, uint32_t, CornerKeyHash> first;
    std::vector<uint32_t> next;
    std::vector<bool> holdsFace;  // its normal and colour are some triangle's, fixed from then on
    constexpr uint32_t kNone = ~0u;

    // Ids index out.vertices, holdsFace and next alike, so each add grows all three. The newest
    // vertex heads its key's chain and points to the former head.
    auto add = [&](const Vertex& v, bool face) {
        const uint32_t id = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back(v);
        holdsFace.push_back(face);
        auto [it, fresh] = first.try_emplace(KeyOf(v, keepUv), id);
        next.push_back(fresh ? kNone : it->second);
        if (!fresh) it->second = id;
        return id;
    };
    auto lookup = [&](const Vertex& v) {
        auto it = first.find(KeyOf(v, keepUv));
        return it == first.end() ? kNone : it->second;
    };

    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vertex* corner[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        // The corner to come last, and its vertex: best one already holding this face, then
        // one free to take it, else a new one.
        int pick = -1;
        uint32_t pickId = kNone;
        for (int c = 0; c < 3 && pick < 0; ++c)
            for (uint32_t id = lookup(*corner[c]); id != kNone; id = next[id])
                if (holdsFace[id] && SameFace(out.vertices[id], *corner[c])) {
                    pick = c;
                    pickId = id;
                    break;
                }
        for (int c = 0; c < 3 && pick < 0; ++c)
            for (uint32_t id = lookup(*corner[c]); id != kNone; id = next[id])
                if (!holdsFace[id]) {
                    pick = c;
                    pickId = id;
                    // Triangles already using this vertex have it in an earlier corner, where
                    // normal and colour are not read, so both can be replaced.
                    out.vertices[id].normal = corner[c]->normal;
                    out.vertices[id].color = corner[c]->color;
                    holdsFace[id] = true;
                    break;
                }
        if (pick < 0) {
            pick = 2;
            pickId = add(*corner[2], true);
        }
        // Turning the corners keeps the winding.
        for (int k = 1; k <= 2; ++k) {
            // With pick 1 the corners go out as 2, 0, 1, a rotation of 0, 1, 2.
            const Vertex& v = *corner[(pick + k) % 3];
            uint32_t id = lookup(v);
            // A new vertex here is left free, so a later triangle can claim it for its own face.
            if (id == kNone) id = add(v, false);
            out.indices.push_back(id);
        }
        out.indices.push_back(pickId);
    }
    return out;
}

}  // namespace kr
