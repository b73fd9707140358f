#pragma once
// RenderView: everything a drawing pass needs to know about the camera being drawn, handed
// to every pass of a frame (meshes, effects, the 2D overlay).
//
// Matrices are ready for GL: `view` already converts the game's left-handed world
// (+x right, +y up, +z forward) into GL's right-handed eye space, so a pass only has to do
// `gl_Position = viewProj * vec4(worldPos, 1)` with world positions straight from Transforms.
// Front faces of meshes built in the world's convention wind clockwise on screen; the frame
// renderer sets glFrontFace(GL_CW) before calling passes.
#include "engine/math/types.h"

namespace kr {

struct FogParams {
    bool enabled = true;
    Color color{0.72f, 0.84f, 0.96f, 1};
    float start = 60.0f;  // linear fog: no fog nearer than start ...
    float end = 260.0f;   // ... full fog colour at end and beyond
};

struct LightParams {
    Vec3 direction{-0.4f, -0.8f, 0.45f};  // where the light travels, world space, unit length
    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.36f, 0.4f, 1};      // flat ambient term
    Color skyColor{0.55f, 0.65f, 0.8f, 1};    // hemisphere light from above ...
    Color groundColor{0.3f, 0.26f, 0.22f, 1};  // ... and from below
};

struct RenderView {
    Mat4 view{1.0f};      // world -> GL eye space (includes the handedness flip)
    Mat4 proj{1.0f};      // GL clip space
    Mat4 viewProj{1.0f};  // proj * view
    Vec3 cameraPos{0, 0, 0};
    Vec3 cameraForward{0, 0, 1};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int width = 0;   // pixels of the target being drawn (screen or render texture)
    int height = 0;
    bool toTexture = false;  // drawing into a RenderTexture, not the screen
    bool gpu = false;        // a GL context is current; false in headless (null backend) runs
    int cullingMask = ~0;    // layers this camera draws (bit per layer)
    FogParams fog;
    LightParams light;
    float time = 0;          // seconds, for animated shaders
};

}  // namespace kr
