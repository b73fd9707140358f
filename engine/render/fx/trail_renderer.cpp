/*
 * Samples a moving transform into a ribbon of ageing points and turns them into quads that face
 * the camera or follow the object's up axis. TrailRenderer::LateUpdate feeds TrailRibbon::Update,
 * first moving the sample into the reference's space when there is one, and Build maps the points
 * back with toWorld. Update has to run before Build, because Build ages points by the time Update
 * stored. Enabled renderers are listed in a shared registry.
 */
#include "engine/render/fx/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/fx/fx_pass.h"

namespace kr {

KR_REGISTER_COMPONENT(TrailRenderer);

namespace {
std::vector<TrailRenderer*>& Registry() {
    static std::vector<TrailRenderer*> all;
    return all;
}
}  // namespace

// Points are appended in time order, so expiry only has to look at the front. The head follows the
// object on every emitting call and becomes a kept point only when the list is empty or it has
// moved far enough: with a spacing of 0.05, a step of 0.03 moves the head alone.
void TrailRibbon::Update(float now, const Vec3& position, const Vec3& up, bool emitting) {
    mNow = now;
    const float life = std::max(1e-3f, settings.time);
    while (!mPoints.empty() && now - mPoints.front().birth >= life) mPoints.pop_front();
    if (!emitting) {
        // Without a head the ribbon ends at its last kept point and shrinks from the old end as
        // points expire.
        mHasHead = false;
        return;
    }
    mHead = {position, up, now};
    mHasHead = true;
    if (mPoints.empty() || glm::length(position - mPoints.back().position) >= settings.minVertexDistance) {
        mPoints.push_back(mHead);
    }
}

void TrailRibbon::Build(const BillboardCamera& cam, FxMesh& out) const {
    const float now = mNow;
    std::vector<Point> pts(mPoints.begin(), mPoints.end());
    // The head closes the gap between the last kept point and the object. It is left out when the
    // two coincide, since that segment would have no length.
    if (mHasHead && (pts.empty() || glm::length(mHead.position - pts.back().position) > 1e-5f)) pts.push_back(mHead);
    if (pts.size() < 2) return;
    if (toWorld != Mat4(1.0f)) {
        // Directions take only the upper 3x3 part, so the translation does not shift them.
        const glm::mat3 turn(toWorld);
        for (Point& p : pts) {
            p.position = Vec3(toWorld * Vec4(p.position, 1.0f));
            p.up = turn * p.up;
        }
    }
    // The same floor as in Update; here it also keeps the division for t away from zero.
    const float life = std::max(1e-3f, settings.time);

    std::vector<Vec3> left(pts.size()), right(pts.size());
    std::vector<Color> colors(pts.size());
    std::vector<float> us(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // t: 0 at the object, 1 where points expire.
        const float t = Clamp01((now - pts[i].birth) / life);
        // Half the width, because it is applied to both sides. With the default settings a point
        // 0.15 s old has t = 0.5, a width of 0.2 and w = 0.1.
        const float w = (settings.widthCurve.empty() ? LerpUnclamped(settings.startWidth, settings.endWidth, t)
                                                      : settings.startWidth * settings.widthCurve.Evaluate(t)) *
                        0.5f;
        colors[i] = settings.colorOverLength.empty() ? Lerp(settings.startColor, settings.endColor, t)
                                                     : settings.colorOverLength.Evaluate(t);
        us[i] = t;
        Vec3 side;
        if (settings.alignment == TrailAlignment::TransformUp) {
            side = pts[i].up;
        } else {
            // The tangent spans both neighbours, which smooths the bend at a point; at either end
            // the point itself stands in for the missing neighbour.
            const Vec3 tangent = pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
            // The side is at right angles to both the tangent and the line of sight. When the
            // trail runs straight along that line the cross product vanishes, and the camera's up
            // is used.
            side = glm::cross(tangent, pts[i].position - cam.position);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : cam.up;
        }
        left[i] = pts[i].position - side * w;
        right[i] = pts[i].position + side * w;
    }
    // Neighbouring quads share the edge at their common point, so the ribbon has no gaps.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 p[4] = {left[i], left[i + 1], right[i + 1], right[i]};
        const Vec2 uv[4] = {{us[i], 0}, {us[i + 1], 0}, {us[i + 1], 1}, {us[i], 1}};
        const Color c[4] = {colors[i], colors[i + 1], colors[i + 1], colors[i]};
        out.AddQuad(p, uv, c);
    }
}

TrailRenderer::~TrailRenderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<TrailRenderer*>& TrailRenderer::All() { return Registry(); }

void TrailRenderer::OnEnable() {
    FxPass::EnsureRegistered();
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void TrailRenderer::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Dropping the points keeps a later enable from joining the new position to the old trail.
    mRibbon.Clear();
}

void TrailRenderer::LateUpdate() {
    Transform* t = transform();
    if (!t) return;
    // Points are stored relative to the reference, so its motion carries the whole ribbon along.
    // minVertexDistance is then measured in that space too.
    if (Transform* ref = reference.get()) {
        const Mat4 toRef = ref->worldToLocalMatrix();
        mRibbon.toWorld = ref->localToWorldMatrix();
        mRibbon.Update(Time::time(), Vec3(toRef * Vec4(t->position(), 1.0f)), glm::mat3(toRef) * t->up(), emitting);
        return;
    }
    // Undoes the mapping left by an earlier reference; Build skips the identity.
    mRibbon.toWorld = Mat4(1.0f);
    mRibbon.Update(Time::time(), t->position(), t->up(), emitting);
}

void TrailRenderer::VisitFields(FieldVisitor& f) {
    TrailSettings& s = mRibbon.settings;
    f.Field("emitting", emitting);
    f.Field("reference", reference);
    f.Field("time", s.time);
    f.Field("startWidth", s.startWidth);
    f.Field("endWidth", s.endWidth);
    f.Field("startColor", s.startColor);
    f.Field("endColor", s.endColor);
    f.Field("minVertexDistance", s.minVertexDistance);
    f.Field("alignment", s.alignment);
    f.Field("blend", s.blend);
    f.Field("texture", s.texture);
    // Curves are visited as flat float lists, then parsed back, which is where a wrong count is
    // reported.
    std::vector<float> widths = s.widthCurve.ToFloats();
    f.Field("widthCurve", widths);  // [t, width factor, ...]
    if (!s.widthCurve.FromFloats(widths)) Log::Error("TrailRenderer: \"widthCurve\" needs pairs of [t, width]");
    std::vector<float> colors = s.colorOverLength.ToFloats();
    f.Field("colorOverLength", colors);  // [t, r, g, b, a, ...]
    if (!s.colorOverLength.FromFloats(colors)) {
        Log::Error("TrailRenderer: \"colorOverLength\" needs groups of [t, r, g, b, a]");
    }
}

}  // namespace kr
