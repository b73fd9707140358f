#pragma once
// The race and result screens' own icons: play (a rewarded video), pause, the aim mark,
// blood, the knocked-out mark and a plain disc. Straight-alpha RGBA, `size` pixels square.
#include "engine/render/texture.h"

namespace kr::atlas {

Image DrawVideoIcon(int size);
Image DrawPauseIcon(int size);
Image DrawAimIcon(int size);
Image DrawHeartIcon(int size);
Image DrawSkullIcon(int size);
// A plain white disc, for round fills (count-downs, cool-down rings) tinted by the image.
Image DrawDisc(int size);

}  // namespace kr::atlas
