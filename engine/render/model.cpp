/*
 * Reads glTF files into a flat, parent-indexed node list and turns that list back into game
 * objects. Load resolves the path and falls to LoadFile on a cache miss; LoadFile walks the scene
 * depth first with AddNode, which converts meshes as it meets them. One problem string is passed
 * down the walk: the first failure fills it, the recursion unwinds, and the half-built model is
 * dropped for a placeholder. Once the walk succeeds, the node meshes are baked into one through
 * their world matrices.
 */
#include "engine/render/model.h"

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/asset_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace kr {
namespace {

// Mirrors across the x = 0 plane. Positions, normals and node translations must all pass through
// this same flip, or meshes would no longer line up with their nodes.
Vec3 FromGltfAxes(const Vec3& v) { return {-v.x, v.y, v.z}; }

// Reads accessor element i as up to 4 floats (normalised integers become 0..1).
bool ReadFloats(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, float* out, int want) {
    // An accessor without a buffer view gives false here, as does one whose indices are out of
    // range.
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& data = m.buffers[view.buffer].data;
    const int comps = tinygltf::GetNumComponentsInType(a.type);
    const int compSize = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (comps <= 0 || compSize <= 0) return false;
    // A zero stride means tightly packed elements: three floats step 12 bytes.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * compSize);
    const size_t at = view.byteOffset + a.byteOffset + i * stride;
    // The whole element must fit, not just its first byte: a 12-byte position at offset 96 needs
    // 108 bytes of data.
    if (at + static_cast<size_t>(comps * compSize) > data.size()) return false;
    const unsigned char* p = data.data() + at;
    for (int c = 0; c < want; ++c) {
        if (c >= comps) {
            // Components the file lacks become 0, the fourth 1, so an RGB colour read with want =
            // 4 comes out opaque.
            out[c] = (c == 3) ? 1.0f : 0.0f;
            continue;
        }
        const unsigned char* q = p + c * compSize;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, q, 4); out[c] = f; break; }
            // ConvertMesh asks for four components just for colours, so want == 4 scales integers
            // to 0..1 even when the accessor isn't flagged normalised: byte 255 gives 1. Texture
            // coordinates without the flag keep their raw value.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[c] = a.normalized || want == 4 ? *q / 255.0f : *q; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                // Copied bytewise because the offset comes from the file and may not be aligned
                // for a 16-bit read.
                uint16_t s; std::memcpy(&s, q, 2);
                out[c] = a.normalized || want == 4 ? s / 65535.0f : s;
                break;
            }
            default: return false;
        }
    }
    return true;
}

// Widens 8, 16 or 32-bit indices to 32 bits with the same bounds checks as ReadFloats. Any other
// component type gives false, which fails the whole mesh.
bool ReadIndex(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, uint32_t& out) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& data = m.buffers[view.buffer].data;
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    const size_t at = view.byteOffset + a.byteOffset + i * stride;
    if (size <= 0 || at + size > data.size()) return false;
    const unsigned char* p = data.data() + at;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out = *p; return true;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t s; std::memcpy(&s, p, 2); out = s; return true; }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out, p, 4); return true;
        default: return false;
    }
}

// Null covers both an absent attribute and an accessor index out of range, so a broken optional
// attribute is treated as if the file had none. The pointer refers into m and lives as long as it
// does.
const tinygltf::Accessor* Attribute(const tinygltf::Model& m, const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    if (it == p.attributes.end() || it->second < 0 || it->second >= static_cast<int>(m.accessors.size())) return nullptr;
    return &m.accessors[it->second];
}

// One glTF mesh (all its triangle primitives) as one of our meshes. Empty on bad data.
MeshPtr ConvertMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, std::string& problem) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    bool missingNormals = false;
    for (const tinygltf::Primitive& prim : gm.primitives) {
        // A mode of -1 means unset, which counts as triangles. Lines, points, strips and fans are
        // passed over without an error, so a mesh made of nothing else ends up with no geometry
        // rather than null.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        const tinygltf::Accessor* pos = Attribute(m, prim, "POSITION");
        if (!pos) { problem = "a primitive has no POSITION"; return nullptr; }
        const tinygltf::Accessor* nrm = Attribute(m, prim, "NORMAL");
        const tinygltf::Accessor* col = Attribute(m, prim, "COLOR_0");
        const tinygltf::Accessor* uv = Attribute(m, prim, "TEXCOORD_0");
        // White unless the material gives a full four-part factor, so multiplying by it leaves
        // vertex colours unchanged by default.
        Vec4 tint{1};
        if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
            const auto& f = m.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) tint = Vec4(f[0], f[1], f[2], f[3]);
        }
        missingNormals |= nrm == nullptr;
        // All primitives go into one vertex array, while their indices count from zero. If the
        // first primitive had 24 vertices, index 0 of the second must become 24.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const size_t first = indices.size();
        for (size_t i = 0; i < pos->count; ++i) {
            Vertex v;
            float f[4];
            if (!ReadFloats(m, *pos, i, f, 3)) { problem = "POSITION data runs past its buffer"; return nullptr; }
            v.position = FromGltfAxes({f[0], f[1], f[2]});
            // A failed read of normals, colours or texture coordinates keeps the Vertex default
            // and carries on; a failed position or index read rejects the mesh.
            if (nrm && ReadFloats(m, *nrm, i, f, 3)) v.normal = FromGltfAxes({f[0], f[1], f[2]});
            if (col && ReadFloats(m, *col, i, f, 4)) v.color = Vec4(f[0], f[1], f[2], f[3]);
            if (uv && ReadFloats(m, *uv, i, f, 2)) v.uv = {f[0], f[1]};
            v.color *= tint;
            vertices.push_back(v);
        }
        if (prim.indices >= 0 && prim.indices < static_cast<int>(m.accessors.size())) {
            const tinygltf::Accessor& ia = m.accessors[prim.indices];
            for (size_t i = 0; i < ia.count; ++i) {
                uint32_t idx;
                if (!ReadIndex(m, ia, i, idx)) { problem = "index data runs past its buffer"; return nullptr; }
                indices.push_back(base + idx);
            }
        } else {
            // Without an index accessor the vertices are taken in file order, three to a triangle.
            for (size_t i = 0; i < pos->count; ++i) indices.push_back(base + static_cast<uint32_t>(i));
        }
        // Same shape, other handedness: glTF's counter-clockwise front faces read as
        // clockwise ones once x is flipped only if the corners are swapped.
        for (size_t t = first; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    }
    // The name falls back to a fixed word when the file leaves it empty; names aren't used here to
    // tell meshes apart.
    auto mesh = std::make_shared<Mesh>(gm.name.empty() ? "mesh" : gm.name);
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    // One primitive without normals is enough to flat shade the whole mesh, including primitives
    // that brought their own. It comes after SetGeometry because it works on the geometry the mesh
    // now holds.
    if (missingNormals) mesh->MakeFlatShaded();
    return mesh;
}

// Follows material to texture to image, and moves on to the next material when a link is absent or
// out of range. The first image reached decides the result: if its pixels are unusable the search
// ends with a placeholder texture, even if a later material has a good one.
TexturePtr FirstTexture(const tinygltf::Model& m, const std::string& path) {
    for (const auto& mat : m.materials) {
        const int ti = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (ti < 0 || ti >= static_cast<int>(m.textures.size())) continue;
        const int src = m.textures[ti].source;
        if (src < 0 || src >= static_cast<int>(m.images.size())) continue;
        const tinygltf::Image& img = m.images[src];
        // FromPixels gets a bare pointer, so the byte count must match 8-bit RGBA exactly: a 2 by
        // 2 image needs 16 bytes. The image index in the name keeps textures from one file
        // distinct.
        if (img.width > 0 && img.height > 0 && img.component == 4 && img.bits == 8 &&
            img.image.size() == static_cast<size_t>(img.width) * img.height * 4)
            return Texture::FromPixels(path + "#" + std::to_string(src), img.width, img.height, img.image.data());
        Log::Error("Model '{}': image {} could not be read", path, src);
        return Texture::MakePlaceholder(path);
    }
    return nullptr;
}

// Appends a node, then its children, so a parent's index is lower than its children's.
// InstantiateNodes depends on that order. A failure is reported through problem, which callers
// must test after each call.
void AddNode(const tinygltf::Model& m, int index, int parent, Model& out, int depth, std::string& problem) {
    // The depth limit also ends a child list that loops back to an ancestor, which would otherwise
    // recurse without end; it is reported with the same message.
    if (index < 0 || index >= static_cast<int>(m.nodes.size()) || depth > 64) {
        problem = "a node refers to a node that does not exist";
        return;
    }
    const tinygltf::Node& gn = m.nodes[index];
    ModelNode node;
    node.name = gn.name.empty() ? "node" + std::to_string(index) : gn.name;
    node.parent = parent;
    if (gn.matrix.size() == 16) {
        Mat4 mat;
        // Both glTF and glm store columns first, so element 12 lands in mat[3][0], the x
        // translation.
        for (int i = 0; i < 16; ++i) mat[i / 4][i % 4] = static_cast<float>(gn.matrix[i]);
        // Mirroring on both sides converts a point from our axes to glTF's, applies the matrix and
        // converts back. A translation of (5, 0, 0) becomes (-5, 0, 0), and the x scale keeps its
        // sign.
        const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
        mat = flip * mat * flip;
        node.position = Vec3(mat[3]);
        // Splits the matrix into the pose fields a node stores: the column lengths are the scale,
        // and dividing them out leaves the columns the rotation is read from.
        node.scale = {glm::length(Vec3(mat[0])), glm::length(Vec3(mat[1])), glm::length(Vec3(mat[2]))};
        const glm::mat3 r(Vec3(mat[0]) / node.scale.x, Vec3(mat[1]) / node.scale.y, Vec3(mat[2]) / node.scale.z);
        node.rotation = glm::quat_cast(r);
    } else {
        if (gn.translation.size() == 3)
            node.position = FromGltfAxes(Vec3(gn.translation[0], gn.translation[1], gn.translation[2]));
        // Mirroring x keeps turns about x and reverses turns about y and z, hence the two minus
        // signs. Quat takes w first, so the file's fourth value leads.
        if (gn.rotation.size() == 4)  // glTF stores x, y, z, w
            node.rotation = glm::normalize(Quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                                                -static_cast<float>(gn.rotation[1]), -static_cast<float>(gn.rotation[2])));
        // A scale along the axes is the same after the mirror, so it is copied without a sign
        // change.
        if (gn.scale.size() == 3) node.scale = Vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
    }
    if (gn.mesh >= 0) {
        if (gn.mesh >= static_cast<int>(m.meshes.size())) {
            problem = "a node refers to a mesh that does not exist";
            return;
        }
        // Conversion happens per node, so two nodes that use one glTF mesh get separate Mesh
        // objects.
        node.mesh = ConvertMesh(m, m.meshes[gn.mesh], problem);
        if (!problem.empty()) return;
    }
    // Children are given an index rather than a pointer because push_back during the recursion can
    // move the nodes.
    const int self = static_cast<int>(out.nodes.size());
    out.nodes.push_back(std::move(node));
    for (int child : gn.children) {
        AddNode(m, child, self, out, depth + 1, problem);
        if (!problem.empty()) return;
    }
}

// Climbs from the node to its root, putting each parent's matrix on the left. A child at x = 1
// under an unrotated root at x = 2 with scale 3 ends up at 2 + 3 * 1 = 5.
Mat4 NodeWorld(const Model& model, int i) {
    Mat4 world(1.0f);
    for (int n = i; n >= 0; n = model.nodes[n].parent) {
        const ModelNode& node = model.nodes[n];
        world = TRS(node.position, node.rotation, node.scale) * world;
    }
    return world;
}

}  // namespace

ModelPtr Model::MakePlaceholder(const std::string& path) {
    auto model = std::make_shared<Model>();
    model->path = path;
    model->placeholder = true;
    PrimitiveOptions o;
    o.color = Color::Magenta();
    model->merged = MakePrimitive(PrimitiveType::Box, Vec3(1), o);
    // This flag is separate from the model's: MeshRenderer sees just the mesh and picks the
    // placeholder material by it.
    model->merged->placeholder = true;
    ModelNode node;
    node.name = std::filesystem::path(path).stem().string();
    // The single node shares the merged mesh, so drawing the model whole or instantiating its
    // nodes shows the same box.
    node.mesh = model->merged;
    model->nodes.push_back(node);
    return model;
}

ModelPtr Model::LoadFile(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gm;
    std::string err, warn;
    const bool binary = std::filesystem::path(path).extension() == ".glb";
    bool ok = false;
    std::error_code ec;
    // Tested first to give a missing file a plain message; the error_code overload reports failure
    // without throwing.
    if (!std::filesystem::exists(path, ec)) {
        err = "no such file";
    } else {
        ok = binary ? loader.LoadBinaryFromFile(&gm, &err, &warn, path) : loader.LoadASCIIFromFile(&gm, &err, &warn, path);
    }
    if (!ok) {
        // Parser messages can end in newlines, which are trimmed to keep the log entry on one
        // line.
        if (err.empty()) err = "not a valid glTF file";
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        Log::Error("Model '{}' could not be loaded: {}", path, err);
        return MakePlaceholder(path);
    }
    auto model = std::make_shared<Model>();
    model->path = path;
    std::string problem;
    // A negative default scene means the file names none, so the first is used.
    const int sceneIndex = gm.defaultScene >= 0 ? gm.defaultScene : 0;
    if (sceneIndex < static_cast<int>(gm.scenes.size())) {
        for (int root : gm.scenes[sceneIndex].nodes) {
            AddNode(gm, root, -1, *model, 0, problem);
            if (!problem.empty()) break;
        }
    } else {
        for (size_t i = 0; i < gm.nodes.size() && problem.empty(); ++i) AddNode(gm, static_cast<int>(i), -1, *model, 0, problem);
    }
    // A file that parses but yields no nodes counts as a failure too; past this block the model
    // has at least one.
    if (problem.empty() && model->nodes.empty()) problem = "it has no nodes";
    if (!problem.empty()) {
        Log::Error("Model '{}' could not be loaded: {}", path, problem);
        return MakePlaceholder(path);
    }
    model->texture = FirstTexture(gm, path);
    model->merged = std::make_shared<Mesh>(std::filesystem::path(path).stem().string());
    // Node meshes stay in node space for Instantiate, while merged takes them moved to model
    // space. A model made of empty nodes alone keeps an empty merged mesh, not null.
    for (size_t i = 0; i < model->nodes.size(); ++i)
        if (model->nodes[i].mesh) model->merged->Append(*model->nodes[i].mesh, NodeWorld(*model, static_cast<int>(i)));
    return model;
}

namespace {
std::unordered_map<std::string, ModelPtr>& ModelCache() {
    static std::unordered_map<std::string, ModelPtr> cache;
    return cache;
}
}  // namespace

// The key is the resolved path, so different spellings that resolve alike share a model.
// Placeholders are cached as well: a broken file is read and logged once, and a repaired one is
// picked up after ClearCache.
ModelPtr Model::Load(const std::string& path) {
    auto& cache = ModelCache();
    const std::string resolved = ResolveAssetPath(path);
    if (auto it = cache.find(resolved); it != cache.end()) return it->second;
    ModelPtr model = LoadFile(resolved);
    cache.emplace(resolved, model);
    return model;
}

// Drops the cache's references; models still held through a ModelPtr stay alive, and a later Load
// reads the file afresh.
void Model::ClearCache() { ModelCache().clear(); }

// With duplicate names the first in depth-first order wins; -1 means no match.
int Model::FindNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Adds a root object above the file's own root nodes, so the caller can place the model without
// disturbing the poses from the file.
GameObject* Model::Instantiate(Transform* parent) const {
    GameObject* root = GameObject::Create(std::filesystem::path(path).stem().string(), parent);
    InstantiateNodes(root->transform());
    return root;
}

void Model::InstantiateNodes(Transform* parent) const {
    std::vector<GameObject*> made(nodes.size(), nullptr);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        // made[n.parent] is already filled because parents precede children; reordering nodes
        // would dereference null here.
        Transform* p = n.parent >= 0 ? made[n.parent]->transform() : parent;
        GameObject* go = GameObject::Create(n.name, p);
        go->transform()->SetLocalPositionAndRotation(n.position, n.rotation);
        go->transform()->setLocalScale(n.scale);
        if (n.mesh) {
            auto* r = go->AddComponent<MeshRenderer>();
            // A mesh set from code keeps the renderer from looking up its default "box" name, and
            // leaves its mesh scale at 1.
            r->setMesh(n.mesh);
            if (placeholder) {
                // Null sends the renderer back to its fields, where Resolve notices the mesh's
                // placeholder flag and uses the placeholder material.
                r->setSharedMaterial(nullptr);
            } else if (texture) {
                // Each mesh node gets its own material around the shared texture. A model without
                // a texture skips this, and the renderer's default white description lets the
                // baked vertex colours show.
                auto mat = Material::Create(path);
                mat->mainTexture = texture;
                r->setSharedMaterial(mat);
            }
        }
        made[i] = go;
    }
}

}  // namespace kr
