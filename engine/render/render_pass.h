#pragma once
// RenderPass: a drawing stage owned by another part of the engine (particles, trails, skid
// marks, blob shadows, the 2D overlay) that the frame renderer calls at fixed moments:
//
//   for each camera, in depth order:
//     clear
//     opaque meshes           (the renderer's own)
//     sky                     (where no opaque mesh drew)
//     DrawOpaque(view)        depth test and write on, blending off
//     transparent meshes      (the renderer's own, far to near)
//     DrawTransparent(view)   depth test on, depth write off, blending on
//   once, over the whole screen, after every camera that draws to the screen:
//     DrawOverlay(width, height)   depth test off, blending on
//
// When the null backend runs (headless, tests) `view.gpu` is false: a pass may still update
// its CPU state but must issue no GL call. Passes register once (e.g. from a static
// initialiser or on first use) and live as long as the process, or unregister themselves.
#include <vector>

#include "engine/render/render_view.h"

namespace kr {

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void DrawOpaque(const RenderView&) {}
    virtual void DrawTransparent(const RenderView&) {}
    virtual void DrawOverlay(int /*screenWidth*/, int /*screenHeight*/, bool /*gpu*/) {}
    // Lower orders draw first within each stage (PassOrder in engine/core/system_order.h).
    virtual int order() const { return 0; }
};

// The list the frame renderer walks. Not thread-safe: register from the main thread.
class RenderPasses {
public:
    static void Add(RenderPass* pass);
    static void Remove(RenderPass* pass);
    // Sorted by order().
    static const std::vector<RenderPass*>& All();
};

}  // namespace kr
