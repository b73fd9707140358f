#pragma once
// BlobShadow: a dark soft disc on the ground under an object (racers), cheaper and steadier
// than real shadows. The disc lies flat at groundHeight below the object's position and
// fades as the object rises, gone at fadeHeight above the ground.
#include <functional>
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
    // Ask the ground probe (when one is installed) for the height under the object instead of
    // using groundHeight, so shadows follow ramps.
    bool probeGround = false;

    // Installed by whatever knows the ground (physics ray casts): given a point, writes the
    // ground height below it and returns true, or false when there is none.
    using GroundProbe = std::function<bool(const Vec3& from, float& groundY)>;
    static void SetGroundProbe(GroundProbe probe);

    // The disc for an object at position facing forward, on ground at groundY; nothing when
    // fully faded.
    void BuildAt(const Vec3& position, const Vec3& forward, float groundY, FxMesh& out) const;
    void BuildAt(const Vec3& position, const Vec3& forward, FxMesh& out) const { BuildAt(position, forward, groundHeight, out); }
    void Build(FxMesh& out) const;

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<BlobShadow*>& All();
};

}  // namespace kr
