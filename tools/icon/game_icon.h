#pragma once
// The game's icon, drawn by code: a rider seen from behind on a motorbike, bat raised, riding
// a road into a low sun, on a rounded square. Shapes are laid in a unit square (x right, y
// down) and each pixel is supersampled, so every size is drawn sharp from the same shapes.
#include <cstdint>
#include <vector>

namespace kr::icon {

// size x size RGBA pixels, rows from the top, straight (not premultiplied) alpha.
std::vector<uint8_t> DrawGameIcon(int size);

}  // namespace kr::icon
