/*
 * Copies the component's fields into the shared render settings, where a later Apply() from
 * another instance overwrites them.
 */
#include "engine/render/render_environment.h"

namespace kr {

KR_REGISTER_COMPONENT(RenderEnvironment);

void RenderEnvironment::Apply() const {
    FogParams& f = RenderSettings::fog();
    f.enabled = fog;
    f.color = fogColor;
    f.start = fogStart;
    // Keeps the fog range at least positive in width: start 40 with end 30 gives 41, while the
    // fogEnd field itself stays 30.
    f.end = fogEnd > fogStart ? fogEnd : fogStart + 1.0f;
    LightParams& l = RenderSettings::light();
    l.ambient = ambient;
    l.skyColor = skyLight;
    l.groundColor = groundLight;
    SkyParams& s = RenderSettings::sky();
    s.top = skyTop;
    s.horizon = skyHorizon;
    s.ground = skyGround;
}

void RenderEnvironment::VisitFields(FieldVisitor& f) {
    f.Field("fog", fog);
    f.Field("fogColor", fogColor);
    f.Field("fogStart", fogStart);
    f.Field("fogEnd", fogEnd);
    f.Field("ambient", ambient);
    f.Field("skyLight", skyLight);
    f.Field("groundLight", groundLight);
    f.Field("skyTop", skyTop);
    f.Field("skyHorizon", skyHorizon);
    f.Field("skyGround", skyGround);
}

}  // namespace kr
