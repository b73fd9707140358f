#pragma once
// RenderEnvironment: a scene's fog, ambient light and sky, applied to RenderSettings when the
// component is enabled.
//   {"type": "RenderEnvironment", "fogColor": [0.7,0.8,0.9,1], "fogStart": 40, "fogEnd": 220}
#include "engine/core/component.h"
#include "engine/render/render_settings.h"

namespace kr {

class RenderEnvironment final : public Component {
    KR_COMPONENT(RenderEnvironment)
public:
    bool fog = true;
    Color fogColor = FogParams{}.color;
    float fogStart = FogParams{}.start;
    float fogEnd = FogParams{}.end;
    Color ambient = LightParams{}.ambient;
    Color skyLight = LightParams{}.skyColor;
    Color groundLight = LightParams{}.groundColor;
    Color skyTop = SkyParams{}.top;
    Color skyHorizon = SkyParams{}.horizon;
    Color skyGround = SkyParams{}.ground;

    void OnEnable() override { Apply(); }
    void Apply() const;
    void VisitFields(FieldVisitor& f) override;
};

}  // namespace kr
