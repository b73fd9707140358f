#pragma once
// SkyMapMove: keeps the sky backdrop MOVE_DISTANCE ahead of the user, on the road's centre
// line, so the far hills and clouds never come nearer.
#include "engine/core/component.h"

namespace kr {

class SkyMapMove final : public Component {
    KR_COMPONENT(SkyMapMove)
public:
    static constexpr float MOVE_DISTANCE = 200.0f;

    void Update() override;
};

}  // namespace kr
