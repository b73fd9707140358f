#pragma once
// Renderer: draws a frame. Every enabled Camera draws, render-texture cameras first, then
// screen cameras in ascending depth; then the overlay passes draw once over the screen.
// For each camera (see render_pass.h for where other passes come in):
//   clear -> opaque meshes, batched into instanced draws -> sky (where nothing was drawn)
//   -> opaque passes -> transparent meshes far to near -> transparent passes.
// Meshes outside the camera's frustum or culling mask are skipped. One instanced draw holds
// every copy of a mesh whose materials agree in all but colour; primitives of any size share
// their unit mesh, so a fence of a hundred posts of two colours is a single draw.
//
// The backend is the null one until window mode installs the GLES3 one:
//   auto window = Window::Open(config, error);
//   Renderer::SetBackend(MakeGles3Backend());
//   ... Engine::Frame(dt) draws through the render system ...
//   Image shot; Renderer::ReadScreen(shot); WritePng("shot.png", shot);
// An icon of a 3D model for a menu:
//   auto sprite = Renderer::RenderToSprite(*iconCamera, 256, 256, "Moto01_icon");
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"

namespace kr {

// The light and fog of an off-screen picture that must look the same whatever scene is
// loaded (menu icons), in place of the scene's sun, environment and fog.
struct OffscreenLook {
    LightParams light;
    FogParams fog{false};
};

class Renderer {
public:
    static RenderBackend& backend();
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static bool gpu() { return backend().gpu(); }

    // Draws every camera to its target and the overlay to the screen (Screen's size).
    static void RenderFrame();
    // Draws one camera now into its target texture (or into a temporary one of the given
    // size when it has none) and reads the pixels back into a new texture.
    static TexturePtr RenderToTexture(Camera& camera, int width, int height, const std::string& name = "RenderTexture");
    // The same, lit by look instead of the scene.
    static TexturePtr RenderToTexture(Camera& camera, int width, int height, const std::string& name,
                                      const OffscreenLook& look);
    // The same picture as a sprite covering the whole texture (menu icons of 3D models).
    static std::shared_ptr<Sprite> RenderToSprite(Camera& camera, int width, int height, const std::string& name);
    // The back buffer of the last frame, rows from the top down (for screenshots).
    static bool ReadScreen(Image& out);
    static bool ReadPixels(RenderTexture& target, Image& out);

    static const RenderStats& lastFrameStats();

private:
    static TexturePtr RenderToTexture(Camera& camera, int width, int height, const std::string& name,
                                      const OffscreenLook* look);

public:

    // Headless runs (no GPU) may skip culling and sorting the cameras' views, which no one
    // sees; the overlay passes still run, so the UI lays out and records what it would draw.
    // Off by default: renderer tests read the null backend's culling figures.
    static void SetSkipViewsWithoutGpu(bool skip);

    // Registers the renderer with the engine's frame loop (idempotent); the system draws
    // after LateUpdate. Every camera that becomes enabled calls it, so after Engine::Init a
    // scene with a camera is drawn without further set-up.
    static void AttachToEngine();
};

}  // namespace kr
