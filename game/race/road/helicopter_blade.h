#pragma once
// HelicopterBlade: a rotor. It turns about its local up axis by `speed` degrees every frame;
// the boss switches it off when it is downed.
#include "engine/core/component.h"

namespace kr {

class HelicopterBlade final : public Component {
    KR_COMPONENT(HelicopterBlade)
public:
    float speed = 20.0f;

    void VisitFields(FieldVisitor& f) override { f.Field("speed", speed); }
    void Update() override;
};

}  // namespace kr
