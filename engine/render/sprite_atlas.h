#pragma once
// SpriteAtlas: named sprites sharing one texture, packed at run time.
//
// Images (loaded files or bitmaps drawn by code) are added to a builder, which packs them on
// shelves into one power-of-two texture. Each image is padded and its edge pixels repeated
// into the padding so linear filtering never bleeds a neighbour in.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace kr {

class SpriteAtlas {
public:
    const std::string& name() const { return mName; }
    const TexturePtr& texture() const { return mTexture; }
    // The sprite with this name, or null (with an error line naming atlas and sprite).
    SpritePtr Get(const std::string& spriteName) const;
    bool Has(const std::string& spriteName) const { return mSprites.count(spriteName) != 0; }
    size_t size() const { return mSprites.size(); }
    std::vector<std::string> names() const;

    // Reads an atlas description:
    //   {"sprites": [{"name": "btnOk", "file": "btn_ok.png", "border": [l, t, r, b], "pivot": [x, y]}]}
    // with files relative to the description. A missing image logs an error naming it and
    // packs a magenta placeholder under that name.
    static std::shared_ptr<SpriteAtlas> LoadJson(const std::string& path);

    // Atlases by resource path, through Resources::LoadAsset<SpriteAtlas>("Atlas/CommonAtlas"):
    // a builder registered here for that path (sprites drawn by code) wins; otherwise the file
    // <resources root>/<path>.atlas.json is read. Missing both logs an error naming the path
    // and gives an empty atlas.
    using Builder = std::function<std::shared_ptr<SpriteAtlas>()>;
    static void RegisterBuilder(const std::string& path, Builder builder);
    static std::shared_ptr<SpriteAtlas> LoadResource(const std::string& path);

private:
    friend class SpriteAtlasBuilder;
    std::string mName;
    TexturePtr mTexture;
    std::map<std::string, SpritePtr> mSprites;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class SpriteAtlasBuilder {
public:
    explicit SpriteAtlasBuilder(std::string atlasName, int padding = 2, int maxSize = 4096);

    void Add(std::string spriteName, Image image, SpriteBorder border = {}, Vec2 pivot = {0.5f, 0.5f});
    // Loads a file; a missing or corrupt one becomes a placeholder and logs an error.
    void AddFile(std::string spriteName, const std::string& path, SpriteBorder border = {}, Vec2 pivot = {0.5f, 0.5f});

    // Packs everything added so far. Images that cannot fit in maxSize are logged and left out.
    SpriteAtlasPtr Build();

private:
    struct Entry {
        std::string name;
        Image image;
        SpriteBorder border;
        Vec2 pivot;
    };
    std::string mName;
    int mPadding;
    int mMaxSize;
    std::vector<Entry> mEntries;
};

// Shelf packing of rectangles (each already including any padding) into a width x height
// area. Returns false when they do not all fit; positions are written to out in input order.
bool PackShelves(const std::vector<Vec2i>& sizes, int width, int height, std::vector<Vec2i>& out);

}  // namespace kr
