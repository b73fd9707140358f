#pragma once
// Meshes by name: primitives cached by shape, size and segment count (so equal shapes share
// one mesh and batch), and glTF models (the whole model as one mesh). An unknown name logs an
// error naming it and gives the magenta placeholder.
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace kr {

class MeshLibrary {
public:
    static MeshPtr Primitive(PrimitiveType type, const Vec3& size, int segments = 12);
    // A primitive name ("box", "cylinder", ...) or a path ending in .gltf or .glb.
    static MeshPtr Find(const std::string& name, const Vec3& size = Vec3(0), int segments = 12);
    static void Clear();
};

}  // namespace kr
