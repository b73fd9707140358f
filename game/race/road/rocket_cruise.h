#pragma once
// RocketCruise: keeps an object of the boss road (`cruise`) with the user: in the middle of
// the road, CRUISE_HEIGHT up, at the user's z, every frame. It lives on the boss and brings
// the cruise out when it starts, so the cruise is there on boss levels only. The scene's
// cruise (Boss/Cruise) is the road surface the boss's shells burst on, and the chase's wind.
//
//   {"type": "RocketCruise", "cruise": {"ref": "Cruise"}}
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class Transform;

class RocketCruise final : public Component {
    KR_COMPONENT(RocketCruise)
public:
    static constexpr float CRUISE_HEIGHT = 2.0f;

    RocketCruise() = default;
    RocketCruise(const RocketCruise& o) : Component(o), cruise(o.cruise) {}

    Handle<Transform> cruise;

    void VisitFields(FieldVisitor& f) override { f.Field("cruise", cruise); }
    void Start() override;
    void Update() override;
};

}  // namespace kr
