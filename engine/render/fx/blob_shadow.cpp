/*
 * Draws a flat dark quad on the ground beneath each enabled BlobShadow. Enabling puts the
 * component in a shared list and makes sure the effects pass is registered; disabling or
 * destroying takes it out. The pass walks that list and calls Build, which settles the ground
 * height, from the probe or the fixed field, and hands over to BuildAt for the fade and the
 * corners.
 */
#include "engine/render/fx/blob_shadow.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/fx/fx_pass.h"

namespace kr {

KR_REGISTER_COMPONENT(BlobShadow);

namespace {
std::vector<BlobShadow*>& Registry() {
    // Built on first call, so it does not depend on the order in which static objects are
    // initialised. The pointers are not owned, which is why the destructor must remove its own.
    static std::vector<BlobShadow*> all;
    return all;
}

BlobShadow::GroundProbe& Probe() {
    static BlobShadow::GroundProbe probe;
    return probe;
}
}  // namespace

BlobShadow::~BlobShadow() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<BlobShadow*>& BlobShadow::All() { return Registry(); }

void BlobShadow::OnEnable() {
    FxPass::EnsureRegistered();
    auto& all = Registry();
    // The search keeps a shadow that is already listed from being added again and drawn twice,
    // which would darken it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void BlobShadow::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BlobShadow::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }

void BlobShadow::BuildAt(const Vec3& position, const Vec3& forward, float groundY, FxMesh& out) const {
    const float height = position.y - groundY;
    // With fadeHeight 3 and a height of 1.5 the fade is 0.5, so opacity 0.55 becomes 0.275. A
    // fadeHeight of zero or less switches fading off.
    const float fade = fadeHeight > 0.0f ? 1.0f - Clamp01(height / fadeHeight) : 1.0f;
    const float alpha = opacity * fade;
    // An object up to half a unit below the ground still gets its shadow, at full opacity because
    // the clamp holds the fade at 1.
    if (alpha <= 0.0f || height < -0.5f) return;
    // Only the heading on the ground plane matters.
    Vec3 fwd{forward.x, 0.0f, forward.z};
    const float len = glm::length(fwd);
    // A forward pointing straight up or down leaves no heading, and dividing by its length would
    // give NaN corners.
    fwd = len > 1e-5f ? fwd / len : kVec3Forward;
    const Vec3 right{fwd.z, 0.0f, -fwd.x};
    const Vec3 c{position.x, groundY + lift, position.z};
    const Vec3 f = fwd * (length * 0.5f), r = right * (size * 0.5f);
    out.AddQuad(c - r + f, c + r + f, c + r - f, c - r - f, Color(0, 0, 0, alpha));
}

void BlobShadow::Build(FxMesh& out) const {
    const Transform* t = transform();
    if (!t) return;
    const Vec3 at = t->TransformPoint(offset);
    float ground = groundHeight;
    // With no probe installed, groundHeight is used even when probeGround is set.
    if (probeGround && Probe()) {
        float probed = 0.0f;
        if (!Probe()(at, probed)) return;  // nothing below: no shadow
        ground = probed;
    }
    BuildAt(at, t->forward(), ground, out);
}

void BlobShadow::VisitFields(FieldVisitor& f) {
    f.Field("size", size);
    f.Field("length", length);
    f.Field("opacity", opacity);
    f.Field("groundHeight", groundHeight);
    f.Field("fadeHeight", fadeHeight);
    f.Field("lift", lift);
    f.Field("offset", offset);
    f.Field("probeGround", probeGround);
}

}  // namespace kr
