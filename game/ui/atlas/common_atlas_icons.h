#pragma once
// The drawings behind the shared UI atlas: wallet icons, attribute badges and icons,
// mission icons and kill-count marks. Each returns a straight-alpha RGBA image.
#include "engine/render/texture.h"

namespace kr::atlas {

// A gold coin with a star, `size` pixels square.
Image DrawCoin(int size);
// A cut blue gem, `size` pixels square.
Image DrawGem(int size);
// The rounded badge behind an attribute icon; `highlighted` is the warm variant.
Image DrawAttributeBackground(int size, bool highlighted);
// Attribute icons 1..6: single strike, ranged, group strike, plain motor, boost, shield.
Image DrawAttributeIcon(int index, int size);
// Mission icons 1..6: kills, jumps, speed pads, diamonds, boxes, barriers.
Image DrawMissionIcon(int index, int size);
// "x" and a count in bold outlined figures, width x height pixels.
Image DrawKillCount(int count, int width, int height);

}  // namespace kr::atlas
