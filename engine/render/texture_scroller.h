#pragma once
// TextureScroller: slides the "_MainTex" offset of its renderer's own material copy, the
// way a road surface seems to run under the riders.
//   {"type": "TextureScroller", "speed": [0, -1.2]}     // texture repeats per second
#include "engine/core/component.h"

namespace kr {

class TextureScroller final : public Component {
    KR_COMPONENT(TextureScroller)
public:
    Vec2 speed{0, 1};
    bool unscaledTime = false;

    void Update() override;
    void VisitFields(FieldVisitor& f) override;
};

}  // namespace kr
