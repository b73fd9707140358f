#pragma once
// Light: the scene's sun. The first enabled directional light lights every lit material,
// shining along its transform's forward (+z).
//   {"type": "Light", "color": [1,0.95,0.85,1], "intensity": 1.1}
#include <vector>

#include "engine/core/component.h"

namespace kr {

class Light final : public Component {
    KR_COMPONENT(Light)
public:
    enum class Type { Directional = 0 };
    Type type = Type::Directional;
    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 1.0f;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

    // The light that lights the scene, or null.
    static Light* main();
    static const std::vector<Light*>& enabledLights();
};

}  // namespace kr
