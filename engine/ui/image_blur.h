#pragma once
// CPU image filters for the translucent panel: small pictures, a few milliseconds at most.
#include "engine/render/texture.h"

namespace kr::ui {

// Blurs an RGBA image in place: `passes` box blurs of the given radius, each horizontal
// then vertical, clamped at the edges. Three passes come close to a Gaussian.
void BoxBlur(kr::Image& image, int radius, int passes);
// Shrinks an image by averaging factor x factor blocks.
kr::Image Downsample(const kr::Image& image, int factor);

}  // namespace kr::ui
