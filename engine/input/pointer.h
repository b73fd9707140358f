#pragma once
// The primary pointer, as the UI sees it: the first touch when there is one (the left mouse
// button counts as a touch), otherwise the mouse cursor hovering with no button down.
#include "engine/math/types.h"

namespace kr {

struct PointerState {
    Vec2 position{0, 0};  // screen pixels, bottom-left origin
    bool pressed = false;  // down now (including the frame it went down)
    bool down = false;     // went down this frame
    bool up = false;       // lifted or was cancelled this frame
};

}  // namespace kr
