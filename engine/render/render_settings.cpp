/*
 * Holds one process-wide set of look values, built on first use.
 */
#include "engine/render/render_settings.h"

namespace kr {
namespace {
struct State {
    FogParams fog;
    SkyParams sky;
    LightParams light;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

FogParams& RenderSettings::fog() { return S().fog; }
SkyParams& RenderSettings::sky() { return S().sky; }
LightParams& RenderSettings::light() { return S().light; }
// Assigns in place, so references handed out earlier stay valid.
void RenderSettings::ResetToDefaults() { S() = State{}; }

}  // namespace kr
