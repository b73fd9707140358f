#pragma once
// The first-play tutorial's icons: an arrow pointing down at what to tap, a finger dragging
// sideways (steer) and a finger held down (speed up). Straight-alpha RGBA, `size` pixels
// square.
#include "engine/render/texture.h"

namespace kr::atlas {

Image DrawPointArrow(int size);
Image DrawDragIcon(int size);
Image DrawHoldIcon(int size);

}  // namespace kr::atlas
