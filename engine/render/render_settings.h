#pragma once
// RenderSettings: the scene-wide look: fog, ambient and hemisphere light, sky colours.
// A scene sets them with a RenderEnvironment component; they go back to the defaults when a
// scene is unloaded, so one scene's fog never leaks into the next.
#include "engine/render/render_view.h"

namespace kr {

struct SkyParams {
    Color top{0.28f, 0.55f, 0.92f, 1};
    Color horizon{0.72f, 0.84f, 0.96f, 1};
    Color ground{0.62f, 0.72f, 0.78f, 1};
};

class RenderSettings {
public:
    static FogParams& fog();
    static SkyParams& sky();
    // Ambient and hemisphere colours; the sun's direction and colour come from the first
    // enabled directional Light (or these defaults when there is none).
    static LightParams& light();
    static void ResetToDefaults();
};

}  // namespace kr
