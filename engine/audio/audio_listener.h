#pragma once
// AudioListener: the ears of the mix, on the camera. A spatial AudioSource plays towards the
// side of the listener it is on (AudioSource::setSpatial). The last listener enabled is the
// one heard; with none, every sound plays in the middle.
#include "engine/core/component.h"
#include "engine/math/types.h"

namespace kr {

class AudioListener final : public Component {
    KR_COMPONENT(AudioListener)
public:
    // Half the width of what is heard across: a sound this far to the side is fully panned.
    static constexpr float kPanWidth = 6.0f;

    // The listener heard now, or null.
    static AudioListener* current();
    // Where a sound at this world point sits across the listener's view: -1 left .. +1 right;
    // 0 with no listener.
    static float PanOf(const Vec3& worldPosition);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kr
