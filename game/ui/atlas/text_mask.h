#pragma once
// Glyph coverage for painting text into atlas images, taken from a baked font's alpha.
#include <string_view>

#include "engine/render/font.h"
#include "game/ui/atlas/sdf_canvas.h"

namespace kr::atlas {

// The coverage of text laid out `size` pixels tall, centred in a width x height image.
CoverageMask TextMask(const Font& font, std::string_view text, float size, int width, int height);
// Grows coverage by radius pixels (a round brush), for outlines.
CoverageMask Dilate(const CoverageMask& mask, float radius);

}  // namespace kr::atlas
