#pragma once
// FxPass: draws every enabled particle system, trail, skid-mark set and blob shadow in the
// frame renderer's transparent stage, once per camera.
//
// BuildFrame gathers the CPU geometry (also headless, for tests); DrawTransparent streams it
// to GL when a context is current. The pass registers itself with RenderPasses the first
// time any effect component is enabled.
#include <vector>

#include "engine/core/system_order.h"
#include "engine/render/fx/fx_mesh.h"
#include "engine/render/fx/particle_emitter.h"
#include "engine/render/gl/gl_stream.h"
#include "engine/render/render_pass.h"
#include "engine/render/texture.h"

namespace kr {

struct FxBatch {
    TexturePtr texture;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool decal = false;       // lies on the ground: drawn with a depth offset
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct FxFrame {
    FxMesh mesh;
    std::vector<FxBatch> batches;
    void clear() {
        mesh.clear();
        batches.clear();
    }
};

class FxPass : public RenderPass {
public:
    static FxPass& Instance();
    static void EnsureRegistered();

    // Ground decals first (shadows, skid marks), then trails, then particles.
    static void BuildFrame(const RenderView& view, FxFrame& out);

    void DrawTransparent(const RenderView& view) override;
    int order() const override { return PassOrder::kEffects; }

    // Frees the GL objects; call before the context goes away.
    void ReleaseGl();

private:
    FxFrame mFrame;
    uint32_t mProgram = 0;
    gl::StreamGeometry mGeometry;
    int mViewProjLoc = -1, mCameraLoc = -1, mFogColorLoc = -1, mFogRangeLoc = -1, mTexLoc = -1, mAdditiveLoc = -1;
    bool mGlFailed = false;
    bool InitGl();
};

}  // namespace kr
