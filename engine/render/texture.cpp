/*
 * Decodes images to RGBA8 and wraps them in textures that own their pixels, with a magenta and
 * black checker standing in for a missing or empty image. Load, FromPixels and MakePlaceholder all
 * create their texture through FromImage. A texture that was given a backend id passes it to one
 * process-wide hook when destroyed.
 */
#include "engine/render/texture.h"

#include <cstring>

#include <stb_image.h>

#include "engine/core/log.h"

namespace kr {

namespace {
Texture::ReleaseHook gReleaseHook = nullptr;

Image Checker(int size, int cell) {
    Image img = Image::Filled(size, size, 0, 0, 0, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // With size 8 and cell 4, pixel (0, 0) sums to 0 and turns magenta, (4, 0) sums to 1
            // and stays black, (4, 4) sums to 2 and is magenta.
            if (((x / cell) + (y / cell)) % 2 == 0) {
                uint8_t* p = img.at(x, y);
                p[0] = 255; p[1] = 0; p[2] = 255;
            }
        }
    }
    return img;
}
}  // namespace

Image Image::Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = r; img.pixels[i + 1] = g; img.pixels[i + 2] = b; img.pixels[i + 3] = a;
    }
    return img;
}

bool LoadImageFile(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = "image '" + path + "': " + (why ? why : "cannot be read");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

Texture::Texture(std::string name, Image image) : mName(std::move(name)), mImage(std::move(image)) {
    // A new texture thus has pixels to show even when given none. This checker keeps the default
    // filter and wrap, unlike MakePlaceholder's.
    if (mImage.empty()) {
        mImage = Checker(8, 4);
        mPlaceholder = true;
    }
}

Texture::~Texture() {
    if (backendId != 0 && gReleaseHook) gReleaseHook(backendId);
}

void Texture::SetReleaseHook(ReleaseHook hook) { gReleaseHook = hook; }

TexturePtr Texture::FromImage(std::string name, Image image) {
    return std::make_shared<Texture>(std::move(name), std::move(image));
}

TexturePtr Texture::FromPixels(std::string name, int width, int height, const uint8_t* rgba) {
    Image img;
    img.width = width;
    img.height = height;
    // rgba must hold width * height * 4 bytes; they are copied, so the caller keeps its buffer.
    img.pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return FromImage(std::move(name), std::move(img));
}

TexturePtr Texture::Load(const std::string& path) {
    Image img;
    std::string error;
    if (!LoadImageFile(path, img, error)) {
        Log::Error("{}", "texture: " + error + "; using the magenta placeholder");
        return MakePlaceholder(path);
    }
    return FromImage(path, std::move(img));
}

TexturePtr Texture::MakePlaceholder(const std::string& name) {
    auto tex = FromImage(name, Checker(64, 8));
    // The checker is not empty, so the constructor has not set this flag.
    tex->mPlaceholder = true;
    tex->filter = TextureFilter::Nearest;
    tex->wrap = TextureWrap::Repeat;
    return tex;
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = FromImage("white", Image::Filled(1, 1, 255, 255, 255, 255));
    return white;
}

}  // namespace kr
