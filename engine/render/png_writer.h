#pragma once
// Writes RGBA pixels (rows from the top down) as a PNG file. False with an error line naming
// the file when it cannot be written.
#include <string>

#include "engine/render/texture.h"

namespace kr {

bool WritePng(const std::string& path, const Image& image);

}  // namespace kr
