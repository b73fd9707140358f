#pragma once
// TrailRenderer: a ribbon left behind by a moving transform, for weapon swings.
//
// The object's position is sampled every LateUpdate; a new point is kept once it has moved
// minVertexDistance from the last kept one, and each point lives `time` seconds (game time).
// Width and colour run from start (at the object) to end (the oldest point). The ribbon faces
// the camera, or lies along the object's up axis so a blade sweeps a surface.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/fx/billboard.h"
#include "engine/render/fx/fx_curves.h"
#include "engine/render/fx/fx_mesh.h"
#include "engine/render/fx/particle_emitter.h"

namespace kr {

enum class TrailAlignment { View = 0, TransformUp = 1 };

struct TrailSettings {
    float time = 0.3f;
    float startWidth = 0.4f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 0.9f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    // Optional shapes along the trail (t = 0 at the object, 1 at the oldest point): when set,
    // the curve multiplies startWidth and the gradient replaces the start/end colours.
    FloatCurve widthCurve;
    ColorGradient colorOverLength;
    TrailAlignment alignment = TrailAlignment::View;
    ParticleBlend blend = ParticleBlend::Additive;
    std::string texture = "ribbon";
};

// The ribbon's points and geometry, independent of any scene object.
class TrailRibbon {
public:
    struct Point {
        Vec3 position;
        Vec3 up;
        float birth;
    };

    TrailSettings settings;

    // Samples the head at time now; emitting false only lets old points expire.
    void Update(float now, const Vec3& position, const Vec3& up, bool emitting);
    void Clear() { mPoints.clear(); mHasHead = false; }
    // Oldest first. The moving head (not yet kept) is not included.
    const std::deque<Point>& points() const { return mPoints; }
    bool hasHead() const { return mHasHead; }
    const Point& head() const { return mHead; }
    // Appends one quad per segment between consecutive points (head included), aged as of
    // the last Update. Points are mapped by toWorld first (identity: they are world points).
    void Build(const BillboardCamera& cam, FxMesh& out) const;
    Mat4 toWorld{1.0f};
    float lastUpdateTime() const { return mNow; }

private:
    std::deque<Point> mPoints;
    Point mHead{};
    bool mHasHead = false;
    float mNow = 0.0f;
};

class TrailRenderer : public Component {
    KR_COMPONENT(TrailRenderer)
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other)
        : Component(other), emitting(other.emitting), reference(other.reference), mRibbon() {
        mRibbon.settings = other.mRibbon.settings;
    }
    ~TrailRenderer() override;

    bool emitting = true;
    // When set, the ribbon lives in this transform's space: a trail on a weapon swung by a
    // fast rider stays with the rider instead of streaming out behind it.
    Handle<Transform> reference;
    TrailSettings& settings() { return mRibbon.settings; }
    const TrailRibbon& ribbon() const { return mRibbon; }
    void Clear() { mRibbon.Clear(); }

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static const std::vector<TrailRenderer*>& All();

private:
    TrailRibbon mRibbon;
};

}  // namespace kr
