#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.
//
// From data, the mesh is a primitive name or a glTF path and the material is described by
// colour, texture and flags; renderers with the same description share one material (and so
// one instanced batch):
//   {"type": "MeshRenderer", "mesh": "box", "size": [2, 0.5, 4], "color": [1, 0, 0, 1]}
//   {"type": "MeshRenderer", "mesh": "models/cone_tree.gltf"}
//   {"type": "MeshRenderer", "mesh": "plane", "size": [8, 1, 40], "texture": "textures/road.png",
//    "textureScale": [1, 5], "lit": true}
// From code, setMesh and setSharedMaterial override the description.
//
// sharedMaterial() is the material shared with other renderers; material() makes this
// renderer its own copy on first call (later calls return the same copy), so changing it,
// e.g. scrolling "_MainTex", touches only this renderer.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kr {

class MeshRenderer final : public Component {
    KR_COMPONENT(MeshRenderer)
public:
    std::string meshName = "box";
    Vec3 size{0, 0, 0};  // 0: the primitive's default size
    int segments = 12;
    Color color = Color::White();
    std::string texture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    bool fog = true;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

    const MeshPtr& mesh();
    void setMesh(MeshPtr mesh);
    const MaterialPtr& sharedMaterial();
    // Null restores the material described by the fields.
    void setSharedMaterial(MaterialPtr material);
    Material& material();
    bool hasOwnMaterial() const { return mOwnMaterial; }

    // Primitives are shared unit shapes stretched to `size` by this scale, so boxes (or
    // cylinders, ...) of every size draw as one batch. 1 for models and capsules, whose round
    // ends must not stretch.
    const Vec3& meshScale();
    // The mesh's box in world space (invalid without a mesh).
    Bounds worldBounds();

    static const std::vector<MeshRenderer*>& enabledRenderers();
    // Slots the list of enabled renderers takes, holes left by disabled ones included.
    static size_t rendererListSlots();

private:
    static void CloseHoles();
    void Resolve();
    MeshPtr mMesh;
    Vec3 mMeshScale{1};
    MaterialPtr mMaterial;
    bool mResolved = false;         // mesh and material made from the fields
    bool mMeshByCode = false;       // setMesh wins over the fields
    bool mMaterialByCode = false;   // setSharedMaterial or material() wins over the fields
    bool mOwnMaterial = false;
    int mListSlot = -1;  // place in the list of enabled renderers
};

}  // namespace kr
