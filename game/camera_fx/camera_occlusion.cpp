/*
 * Fades meshes that cut the sight lines from the camera to its subject. On a testing update,
 * Update builds the lines, marks the renderers that block them and gives each newly blocking one a
 * cloned material; on every update it moves the opacities along. A ghost holds both materials, so
 * Restore can hand the original back when the fade ends or Clear is called.
 */
#include "game/camera_fx/camera_occlusion.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/fx_racer.h"

namespace kr {

namespace {

// A line stops this short of its point, so what the subject stands on or in does not count.
constexpr float kSubjectClearance = 0.3f;
// Points after the first eight usable ones get no line.
constexpr int kMaxLines = 8;

struct Line {
    Vec3 from, to;
};

// The part of the line from a to b inside the box, if any (slab test on t in [0, 1]).
bool Crosses(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    // t0 to t1 is the stretch of the line inside the slabs so far. Going from x = 0 to 10 through
    // a box at 4 to 6 leaves 0.4 to 0.6; an axis that makes the stretch empty means a miss.
    float t0 = 0.0f, t1 = 1.0f;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this slab cannot be divided by d[i]: it is inside the slab all the
        // way or not at all.
        if (std::abs(d[i]) < 1e-7f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - a[i]) / d[i], far = (hi[i] - a[i]) / d[i];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

// Climbs from the mesh to the root, so a kept transform or a racer component on an ancestor
// protects everything below it. Null entries in keep match nothing.
bool Kept(const Transform* t, std::span<const Transform* const> keep) {
    for (; t; t = t->parent()) {
        if (std::find(keep.begin(), keep.end(), t) != keep.end()) return true;
        for (const auto& c : t->gameObject()->components())
            if (AsFxRacer(c.get())) return true;
    }
    return false;
}

}  // namespace

CameraOcclusion::~CameraOcclusion() { Clear(); }

// The pointer leads into mGhosts, so adding or erasing a ghost can invalidate it.
CameraOcclusion::Ghost* CameraOcclusion::Find(const MeshRenderer* r) {
    for (Ghost& g : mGhosts)
        if (g.renderer.get() == r) return &g;
    return nullptr;
}

const CameraOcclusion::Ghost* CameraOcclusion::Find(const MeshRenderer* r) const {
    return const_cast<CameraOcclusion*>(this)->Find(r);
}

bool CameraOcclusion::IsGhost(const MeshRenderer* r) const { return r && Find(r); }

float CameraOcclusion::Opacity(const MeshRenderer* r) const {
    const Ghost* g = r ? Find(r) : nullptr;
    return g ? g->opacity : 1.0f;
}

void CameraOcclusion::Restore(Ghost& g) {
    // A renderer that was given another material in the meantime keeps that one.
    if (MeshRenderer* r = g.renderer.get(); r && r->sharedMaterial() == g.ghost) r->setSharedMaterial(g.original);
}

void CameraOcclusion::Clear() {
    for (Ghost& g : mGhosts) Restore(g);
    mGhosts.clear();
}

void CameraOcclusion::Update(const Vec3& eye, std::span<const Vec3> points, std::span<const Transform* const> keep,
                             float dt) {
    Line lines[kMaxLines];
    int n = 0;
    Bounds reach;
    for (const Vec3& p : points) {
        if (n == kMaxLines) break;
        const Vec3 d = p - eye;
        const float len = glm::length(d);
        if (len <= kSubjectClearance) continue;
        lines[n] = {eye, eye + d * ((len - kSubjectClearance) / len)};
        reach.Encapsulate(lines[n].from);
        reach.Encapsulate(lines[n].to);
        ++n;
    }
    // Between tests the blocking flags keep their last result, so the fades carry on in the same
    // direction.
    const bool test = mUpdates++ % kTestEvery == 0;
    if (test)
        for (Ghost& g : mGhosts) g.blocking = false;

    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (n == 0 || !test) break;
        if (!r->isActiveAndEnabled() || r->hasOwnMaterial()) continue;
        const MaterialPtr& material = r->sharedMaterial();
        Ghost* ghost = nullptr;
        if (material && material->transparent) {
            ghost = Find(r);
            // Our own ghosts are transparent too, but must go on being tested, or they would fade
            // back while still in the way.
            if (!ghost || material != ghost->ghost) continue;
        }
        const MeshPtr& mesh = r->mesh();
        if (!mesh || !material) continue;
        const Mat4 model = r->transform()->localToWorldMatrix() * glm::scale(Mat4(1.0f), r->meshScale());
        const Bounds local = mesh->bounds();
        const Bounds world = local.Transformed(model);
        if (!world.valid() || world.min.x > reach.max.x || world.max.x < reach.min.x || world.min.y > reach.max.y ||
            world.max.y < reach.min.y || world.min.z > reach.max.z || world.max.z < reach.min.z)
            continue;
        bool across = false;
        Mat4 toLocal{1.0f};
        bool inverted = false;
        for (int i = 0; i < n && !across; ++i) {
            if (!Crosses(lines[i].from, lines[i].to, world.min, world.max)) continue;
            // The inverse is worked out at most once per mesh, and only when a line crosses its
            // world box.
            if (!inverted) {
                toLocal = glm::inverse(model);
                inverted = true;
            }
            const Vec3 a = Vec3(toLocal * Vec4(lines[i].from, 1.0f));
            const Vec3 b = Vec3(toLocal * Vec4(lines[i].to, 1.0f));
            across = Crosses(a, b, local.min, local.max);
        }
        // The walk up the hierarchy comes last, for the few meshes that really are across a line.
        if (!across || Kept(r->transform(), keep)) continue;
        if (!ghost) {
            // The clone lets this mesh fade without changing others that share its material. It
            // starts at full opacity, so nothing jumps.
            mGhosts.push_back({r, material, material->Clone(), 1.0f, false});
            ghost = &mGhosts.back();
            ghost->ghost->transparent = true;
            r->setSharedMaterial(ghost->ghost);
        }
        ghost->blocking = true;
    }

    // Fade: out while a line is blocked, back once clear, then the mesh's own material again.
    const float step = kFadeSeconds > 0.0f ? dt * (1.0f - kGhostAlpha) / kFadeSeconds : 1.0f;
    for (Ghost& g : mGhosts) {
        // The full way from 1 to 0.3 takes 0.15 seconds, so a dt of 0.03 moves the opacity by
        // 0.14.
        g.opacity = g.blocking ? std::max(kGhostAlpha, g.opacity - step) : std::min(1.0f, g.opacity + step);
        // Scaling the original's alpha, not the ghost's last one, keeps the fade from compounding.
        g.ghost->color.a = g.original->color.a * g.opacity;
    }
    std::erase_if(mGhosts, [this](Ghost& g) {
        if (!g.renderer) return true;
        if (g.blocking || g.opacity < 1.0f) return false;
        Restore(g);
        return true;
    });
}

}  // namespace kr
