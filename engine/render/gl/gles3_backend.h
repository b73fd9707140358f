#pragma once
// The OpenGL ES 3.0 backend: a small forward renderer. One lit/unlit shader with linear fog,
// a sun, ambient and hemisphere light; meshes drawn instanced (one model matrix per
// instance); a gradient sky; framebuffers for render textures. Needs a current context.
// Flat-shaded meshes go up welded and draw with flat colour (flat_weld.h); on a software
// rasteriser the queued triangles are flushed every few thousand (flush_pacing.h).
#include <memory>

#include "engine/render/render_backend.h"

namespace kr {

// Null when the shaders cannot be built (the log says why).
std::unique_ptr<RenderBackend> MakeGles3Backend();

}  // namespace kr
