/*
 * Checks that the image holds four bytes per pixel, 16 for a 2 by 2 image, before stb reads them
 * with unpadded rows of width * 4 bytes.
 */
#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace kr {

bool WritePng(const std::string& path, const Image& image) {
    if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("{}: no pixels to write", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("{}: could not write the PNG file", path);
        return false;
    }
    return true;
}

}  // namespace kr
