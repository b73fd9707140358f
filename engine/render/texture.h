#pragma once
// Texture: RGBA8 pixels kept on the CPU, uploaded by the GL backend on first use.
//
// Pixel rows run top to bottom as they sit in a PNG: pixel (0, 0) is the top-left corner and
// texture coordinate v = 0 is the top row. Headless runs never upload, so everything here
// works without a GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kr {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// Plain pixels, used to build textures and atlases.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, RGBA

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    static Image Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

// Decodes a PNG (or any format stb_image reads) into RGBA8. On failure returns false and
// sets error to a line naming the file and the reason.
bool LoadImageFile(const std::string& path, Image& out, std::string& error);

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    Texture(std::string name, Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture from pixels already in memory.
    static TexturePtr FromImage(std::string name, Image image);
    static TexturePtr FromPixels(std::string name, int width, int height, const uint8_t* rgba);
    // Loads an image file. A missing or corrupt file logs an error naming the file and gives
    // the magenta placeholder instead, so a bad asset shows up on screen rather than crashing.
    static TexturePtr Load(const std::string& path);
    // Shared 1x1 white texture: untextured UI rectangles and particles draw with it.
    static const TexturePtr& White();
    // A new magenta/black checker, the visible sign of a missing image.
    static TexturePtr MakePlaceholder(const std::string& name);

    const std::string& name() const { return mName; }
    int width() const { return mImage.width; }
    int height() const { return mImage.height; }
    const Image& image() const { return mImage; }
    const std::vector<uint8_t>& pixels() const { return mImage.pixels; }
    bool isPlaceholder() const { return mPlaceholder; }

    // Edits the CPU copy; the next draw re-uploads it.
    Image& editImage() { ++mVersion; return mImage; }
    uint32_t version() const { return mVersion; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;

    // Filled by the GL backend: its texture name and the version it last uploaded.
    // 0 means not uploaded yet (always so when headless).
    uint32_t backendId = 0;
    uint32_t uploadedVersion = 0;

    // Set by the GL backend so a texture freed while a context lives releases its GL name.
    using ReleaseHook = void (*)(uint32_t backendId);
    static void SetReleaseHook(ReleaseHook hook);

private:
    std::string mName;
    Image mImage;
    uint32_t mVersion = 1;
    bool mPlaceholder = false;
};

}  // namespace kr
