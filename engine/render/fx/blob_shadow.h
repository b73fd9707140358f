#pragma once
// BlobShadow: a dark soft disc on the ground under an object (racers), cheaper and steadier
// than real shadows. The disc lies flat at groundHeight below the object's position and
// fades as the object rises, gone at fadeHeight above the ground.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/fx/fx_mesh.h"

namespace kr {

class BlobShadow : public Component {
    KR_COMPONENT(BlobShadow)
public:
    BlobShadow() = default;
    BlobShadow(const BlobShadow& other) = default;
    ~BlobShadow() override;

    float size = 1.2f;          // diameter across x
    float length = 2.0f;        // diameter along the object's forward (a bike is long)
    float opacity = 0.55f;
    float groundHeight = 0.0f;
    float fadeHeight = 3.0f;
    float lift = 0.03f;         // above the ground, against z-fighting
    Vec3 offset{0, 0, 0};       // in the object's space

    // The disc for an object at position facing forward; nothing when fully faded.
    void BuildAt(const Vec3& position, const Vec3& forward, FxMesh& out) const;
    void Build(FxMesh& out) const;

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<BlobShadow*>& All();
};

}  // namespace kr
