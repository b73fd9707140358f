/*
 * Gathers the visible effects of one view into a single mesh plus a list of batches, each a range
 * of indices sharing texture, blend mode and decal flag. BuildFrame adds ground shadows, skid
 * marks, trails and then particle systems, so the batch list keeps that order. For each effect it
 * notes the index count, lets the effect append its geometry, and has CloseBatch turn whatever was
 * added into a batch. EnsureRegistered hooks the one shared instance into the render passes.
 */
#include "engine/render/fx/fx_pass.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/fx/billboard.h"
#include "engine/render/fx/blob_shadow.h"
#include "engine/render/fx/fx_textures.h"
#include "engine/render/fx/particle_system.h"
#include "engine/render/fx/skid_marks.h"
#include "engine/render/fx/trail_renderer.h"

namespace kr {

namespace {
bool Visible(const Component* c, const RenderView& view) {
    const GameObject* go = c->gameObject();
    // A component without a game object has no layer or active state to test, so it counts as
    // visible.
    if (!go) return true;
    if (!c->isActiveAndEnabled()) return false;
    // Layer n is bit n of the mask: a mask of 4 shows layer 2 alone.
    return ((view.cullingMask >> go->layer()) & 1) != 0;
}

void CloseBatch(FxFrame& f, const TexturePtr& tex, ParticleBlend blend, bool decal, uint32_t first) {
    const uint32_t count = static_cast<uint32_t>(f.mesh.indices.size()) - first;
    // An effect that added nothing, such as a fully faded shadow, leaves no empty batch.
    if (count == 0) return;
    if (!f.batches.empty()) {
        FxBatch& last = f.batches.back();
        // Extends the previous batch when the state matches and the ranges touch, so three shadows
        // in a row with 6 indices each become one batch of 18.
        if (last.texture == tex && last.blend == blend && last.decal == decal && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    f.batches.push_back({tex, blend, decal, first, count});
}
}  // namespace

FxPass& FxPass::Instance() {
    static FxPass pass;
    return pass;
}

void FxPass::EnsureRegistered() {
    static bool done = false;
    if (done) return;
    // Later calls return early, so the pass is added once however many effects are enabled.
    done = true;
    RenderPasses::Add(&Instance());
}

void FxPass::BuildFrame(const RenderView& view, FxFrame& out) {
    out.clear();
    const BillboardCamera cam = BillboardCamera::FromView(view);

    uint32_t first = 0;
    for (const BlobShadow* s : BlobShadow::All()) {
        if (!Visible(s, view)) continue;
        first = static_cast<uint32_t>(out.mesh.indices.size());
        s->Build(out.mesh);
        CloseBatch(out, FxTextures::Get("shadow"), ParticleBlend::Alpha, true, first);
    }
    for (const SkidMarks* s : SkidMarks::All()) {
        if (!Visible(s, view)) continue;
        first = static_cast<uint32_t>(out.mesh.indices.size());
        s->Build(out.mesh);
        CloseBatch(out, FxTextures::Get("skid"), ParticleBlend::Alpha, true, first);
    }
    for (const TrailRenderer* t : TrailRenderer::All()) {
        if (!Visible(t, view)) continue;
        first = static_cast<uint32_t>(out.mesh.indices.size());
        t->ribbon().Build(cam, out.mesh);
        CloseBatch(out, FxTextures::Get(t->ribbon().settings.texture), t->ribbon().settings.blend, false, first);
    }
    // Systems far to near, so blended ones overlap each other in the right order.
    std::vector<std::pair<float, const ParticleSystem*>> systems;
    for (const ParticleSystem* p : ParticleSystem::All()) {
        if (!Visible(p, view) || p->particleCount() == 0) continue;
        // Column 3 of the matrix is the emitter's origin. Systems are ordered by that one point,
        // so particles of two overlapping systems are not sorted against each other.
        const Vec3 at = Vec3(p->emitterToWorld()[3]);
        systems.emplace_back(glm::dot(at - cam.position, cam.forward), p);
    }
    // Being stable, the sort keeps systems of equal depth in list order, so they do not swap
    // places between frames while that list stays the same.
    std::stable_sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, p] : systems) {
        first = static_cast<uint32_t>(out.mesh.indices.size());
        BuildParticleQuads(p->emitter(), p->emitterToWorld(), cam, out.mesh);
        CloseBatch(out, FxTextures::Get(p->settings().texture), p->settings().blend, false, first);
    }
}

}  // namespace kr
