#pragma once
// Empty4Raycast: an invisible touch catcher. It draws nothing but takes part in hit tests,
// catching touches over its rectangle.
#include "engine/ui/graphic.h"

namespace kr {

class Empty4Raycast final : public ui::Graphic {
    KR_COMPONENT(Empty4Raycast)

public:
    void Draw(ui::UiDrawContext&, const ui::UiRect&) override {}
};

}  // namespace kr
