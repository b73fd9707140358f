/*
 * Turns a mesh name or primitive description into a shared mesh, keeping results in one map with
 * string keys. Find tries primitive names first, then the glTF suffixes, which go to Model's own
 * cache and bypass this map, and last a cached placeholder. Clear therefore leaves loaded models
 * alone.
 */
#include "engine/render/mesh_library.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/model.h"

namespace kr {
namespace {
std::unordered_map<std::string, MeshPtr>& Cache() {
    static std::unordered_map<std::string, MeshPtr> cache;
    return cache;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
}  // namespace

MeshPtr MeshLibrary::Primitive(PrimitiveType type, const Vec3& sizeIn, int segments) {
    const Vec3 size = (sizeIn.x == 0 && sizeIn.y == 0 && sizeIn.z == 0) ? DefaultPrimitiveSize(type) : sizeIn;
    // Sizes are rounded to four decimals, so 1.00001 and 1 give the same key and share whichever
    // mesh was built first.
    const std::string key = fmt::format("{}:{:.4f},{:.4f},{:.4f}:{}", PrimitiveName(type), size.x, size.y, size.z, segments);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    PrimitiveOptions o;
    o.segments = segments;
    // Rings follow from segments, so the key needs no ring count: 12 segments give 8 rings, 3 give
    // the minimum of 4.
    o.rings = std::max(4, segments * 2 / 3);
    MeshPtr mesh = MakePrimitive(type, size, o);
    cache.emplace(key, mesh);
    return mesh;
}

MeshPtr MeshLibrary::Find(const std::string& name, const Vec3& size, int segments) {
    if (auto type = ParsePrimitiveType(name)) return Primitive(*type, size, segments);
    if (EndsWith(name, ".gltf") || EndsWith(name, ".glb")) return Model::Load(name)->merged;
    auto& cache = Cache();
    // Caching the placeholder means a bad name is logged once, not on each lookup, until Clear.
    const std::string key = "missing:" + name;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Log::Error("MeshRenderer: unknown mesh '{}' (a primitive name or a .gltf/.glb path)", name);
    MeshPtr mesh = Model::MakePlaceholder(name)->merged;
    cache.emplace(key, mesh);
    return mesh;
}

void MeshLibrary::Clear() { Cache().clear(); }

}  // namespace kr
