#pragma once
// Camera-facing quads for particles. The camera's right and up come from the view matrix,
// so they are world directions that land on the screen's x and y whatever the handedness.
#include "engine/render/fx/fx_mesh.h"
#include "engine/render/fx/particle_emitter.h"
#include "engine/render/render_view.h"

namespace kr {

struct BillboardCamera {
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    static BillboardCamera FromView(const RenderView& view);
};

// Appends one quad per live particle. Alpha-blended systems are sorted far to near.
void BuildParticleQuads(const ParticleEmitter& emitter, const Mat4& emitterToWorld, const BillboardCamera& cam,
                        FxMesh& out);

}  // namespace kr
