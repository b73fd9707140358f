#pragma once
// RenderBackend: what the frame renderer asks of a graphics API. The GLES3 backend draws;
// the null backend (headless runs, tests) records what would have been drawn.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_view.h"
#include "engine/render/texture.h"

namespace kr {

// One copy of a mesh in an instanced draw: where it is and its material's colour (materials
// that differ only in colour share a draw).
struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
};

struct ClearParams {
    bool color = true;
    bool depth = true;
    Color clearColor = Color::Black();
};

// How the views drawn to the screen are smoothed at their edges.
enum class Antialias {
    Off,
    Multisample,  // four samples a pixel, resolved into the window: cheap on a GPU
    EdgeFilter,   // one filter pass over the finished view: where multisampling costs several
                  // times the fill, as on a software rasteriser
    Auto,         // multisampling on a GPU, the edge filter on a software rasteriser
};
const char* AntialiasName(Antialias mode);

// Counts for one frame, for tests and the benchmark.
struct RenderStats {
    int views = 0;
    int drawCalls = 0;       // instanced batches count once
    int instances = 0;       // meshes drawn
    int culled = 0;          // meshes skipped by the frustum test
    int triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // True when there is a GL context (passes may issue GL calls).
    virtual bool gpu() const = 0;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Targets a render texture (or the screen when null), sets the viewport in pixels of
    // that target, and clears.
    virtual void BeginView(const RenderView& view, RenderTexture* target, const Vec4& viewportPixels,
                           const ClearParams& clear) = 0;
    virtual void DrawSky(const RenderView& view, const SkyParams& sky) = 0;
    // Draws `count` copies of a mesh with one material's state (texture, lighting, fog,
    // blending); each copy brings its own matrix and colour.
    virtual void DrawMeshes(const RenderView& view, Mesh& mesh, const Material& material, const MeshInstance* instances,
                            int count) = 0;
    // Back to the renderer's own GL state after a pass drew with its own.
    virtual void RestoreState() = 0;
    // The screen's views draw into a buffer of the anti-aliasing's own from the next view on;
    // antialias() is what is in use (never Auto; Off where the driver cannot do it).
    virtual void SetAntialias(Antialias mode) { (void)mode; }
    virtual Antialias antialias() const { return Antialias::Off; }
    // The screen's views are done: their buffer goes into the window here, before the
    // overlay is drawn over it.
    virtual void ResolveScreen() {}
    virtual void EndFrame() = 0;
    // Reads a render texture (or the screen's back buffer when null) as RGBA rows from the
    // top row down. False when the target holds nothing readable.
    virtual bool ReadPixels(RenderTexture* target, Image& out) = 0;
};

std::unique_ptr<RenderBackend> MakeNullBackend();

}  // namespace kr
