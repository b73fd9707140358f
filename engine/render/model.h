#pragma once
// Model: a glTF 2.0 file (.gltf or .glb) read into meshes and a node tree.
//
// glTF is right-handed with the asset facing +z; our world is left-handed, also facing +z, so
// glTF's +x is the asset's left and ours its right. Loading negates x (positions, normals,
// node poses) and swaps two corners of every triangle: the same shape, with glTF's
// counter-clockwise front faces turned into our clockwise ones. Material base colours are baked
// into vertex colours; the first base-colour texture becomes the model's texture.
// A missing or corrupt file logs one error naming the file and gives a placeholder model:
// a magenta box, so the problem shows on screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kr {

class GameObject;
class Transform;

struct ModelNode {
    std::string name;
    int parent = -1;  // index into Model::nodes; parents come before children
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    MeshPtr mesh;  // null for an empty node (an anchor)
};

class Model;
using ModelPtr = std::shared_ptr<Model>;

class Model {
public:
    std::string path;
    std::vector<ModelNode> nodes;
    MeshPtr merged;       // every node's mesh baked into one, for drawing the model whole
    TexturePtr texture;   // null when the file has none
    bool placeholder = false;

    // Reads a file (no cache). Never null.
    static ModelPtr LoadFile(const std::string& path);
    // Cached by path; paths are relative to the assets folder unless absolute.
    static ModelPtr Load(const std::string& path);
    static void ClearCache();
    static ModelPtr MakePlaceholder(const std::string& path);

    int FindNode(const std::string& name) const;
    // Builds the node tree as game objects (names kept, so anchors can be found by path),
    // with a MeshRenderer on every node that has a mesh. The root is named after the file.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // The same tree with the file's root nodes placed straight under parent.
    void InstantiateNodes(Transform* parent) const;
};

}  // namespace kr
