/*
 * Packs many small RGBA images into one texture page and hands out sprites that point at
 * rectangles of it. A path reaches LoadResource, which runs a registered builder function or reads
 * a JSON description; LoadJson turns each valid entry into an AddFile call. Added images wait in
 * the builder until Build sizes the page with PackShelves, copies the pixels and creates the
 * sprites. Failures are logged and end in a placeholder, a skipped sprite or an empty atlas, so
 * neither loader returns null.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace kr {

namespace {
// The map is a function-local static, created on the first call, so a builder can be registered
// during static initialisation whatever order the source files initialise in.
std::map<std::string, SpriteAtlas::Builder>& Builders() {
    static std::map<std::string, SpriteAtlas::Builder> builders;
    return builders;
}

// Exists for its initialiser, which registers the loader before anything asks for an atlas through
// Resources.
[[maybe_unused]] const bool kAtlasLoaderRegistered = [] {
    Resources::RegisterAssetLoader<SpriteAtlas>(&SpriteAtlas::LoadResource);
    return true;
}();
}  // namespace

void SpriteAtlas::RegisterBuilder(const std::string& path, Builder builder) { Builders()[path] = std::move(builder); }

// A registered builder that returns null does not fall back to the file; it yields the empty
// atlas. Nothing is cached here, so each call runs the builder or reads the file again.
SpriteAtlasPtr SpriteAtlas::LoadResource(const std::string& path) {
    auto it = Builders().find(path);
    if (it != Builders().end()) {
        SpriteAtlasPtr atlas = it->second();
        if (atlas) return atlas;
        Log::Error("sprite atlas '{}': its builder made nothing", path);
    } else {
        const std::string file = Resources::root() + "/" + path + ".atlas.json";
        std::error_code ec;
        // The error_code overload reports a file system error as "not there" instead of throwing.
        if (std::filesystem::exists(file, ec)) {
            SpriteAtlasPtr atlas = LoadJson(file);
            // LoadJson names the atlas after the file stem, so "Atlas/CommonAtlas" would be called
            // "CommonAtlas.atlas". The resource path replaces that in the atlas; its texture keeps
            // the stem.
            atlas->mName = path;
            return atlas;
        }
        Log::Error("sprite atlas '{}': no builder registered and no file {}", path, file);
    }
    SpriteAtlasPtr empty = SpriteAtlasBuilder(path).Build();
    return empty;
}

SpritePtr SpriteAtlas::Get(const std::string& spriteName) const {
    auto it = mSprites.find(spriteName);
    if (it == mSprites.end()) {
        // The joined text is passed as an argument, so braces in a name are not read as format
        // fields.
        Log::Error("{}", "sprite atlas '" + mName + "': no sprite named '" + spriteName + "'");
        return nullptr;
    }
    return it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : mSprites) out.push_back(n);
    return out;
}

// Fills a shelf left to right, then opens the next one below it. In a 64x64 area, sizes 30x20,
// 40x30 and 20x10 land at (0,30), (0,0) and (30,30). After a false return, out is only partly
// filled.
bool PackShelves(const std::vector<Vec2i>& sizes, int width, int height, std::vector<Vec2i>& out) {
    out.assign(sizes.size(), Vec2i{0, 0});
    // Indices are sorted rather than sizes, so out can keep the input order.
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first keeps shelves tight.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].y > sizes[b].y; });
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t i : order) {
        const Vec2i s = sizes[i];
        // Must come before the wrap test: an item wider than the area would still be too wide on a
        // fresh shelf.
        if (s.x > width || s.y > height) return false;
        if (x + s.x > width) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        if (y + s.y > height) return false;
        out[i] = {x, y};
        x += s.x;
        shelfHeight = std::max(shelfHeight, s.y);
    }
    return true;
}

SpriteAtlasBuilder::SpriteAtlasBuilder(std::string atlasName, int padding, int maxSize)
    : mName(std::move(atlasName)), mPadding(std::max(0, padding)), mMaxSize(maxSize) {}

void SpriteAtlasBuilder::Add(std::string spriteName, Image image, SpriteBorder border, Vec2 pivot) {
    mEntries.push_back({std::move(spriteName), std::move(image), border, pivot});
}

// A failed load still adds an entry under the requested name, so later lookups find a sprite.
void SpriteAtlasBuilder::AddFile(std::string spriteName, const std::string& path, SpriteBorder border, Vec2 pivot) {
    Image img;
    std::string error;
    if (!LoadImageFile(path, img, error)) {
        Log::Error("{}", "sprite atlas '" + mName + "': " + error + "; sprite '" + spriteName + "' uses the magenta placeholder");
        img = Texture::MakePlaceholder(path)->image();
    }
    Add(std::move(spriteName), std::move(img), border, pivot);
}

// Empties the builder at the end, so a second call without new images gives an empty atlas.
SpriteAtlasPtr SpriteAtlasBuilder::Build() {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = mName;

    std::vector<Vec2i> sizes;
    // Maps each packed slot back to its entry; sizes, pos and rects share the slot index, and
    // skipped images have none.
    std::vector<size_t> kept;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const Image& img = mEntries[i].image;
        const Vec2i s{img.width + 2 * mPadding, img.height + 2 * mPadding};
        if (img.empty() || s.x > mMaxSize || s.y > mMaxSize) {
            Log::Error("sprite atlas '{}': sprite '{}' ({}x{}) cannot be packed", mName, mEntries[i].name, img.width,
                       img.height);
            continue;
        }
        sizes.push_back(s);
        kept.push_back(i);
    }

    // Smallest power-of-two square (or 2:1) area that holds everything.
    int w = 64, h = 64;
    std::vector<Vec2i> pos;
    while (!PackShelves(sizes, w, h, pos)) {
        // Grows 64x64, 128x64, 128x128, 256x128 and so on, retrying the whole packing each time.
        if (w == h) w *= 2; else h *= 2;
        if (w > mMaxSize || h > mMaxSize) {
            Log::Error("sprite atlas '{}': sprites do not fit in {} pixels", mName, mMaxSize);
            // All or nothing: when the set does not fit, every sprite is dropped and a blank 64x64
            // page remains.
            sizes.clear();
            kept.clear();
            w = h = 64;
            PackShelves(sizes, w, h, pos);
            break;
        }
    }

    Image page = Image::Filled(w, h, 0, 0, 0, 0);
    std::vector<RectInt> rects;
    for (size_t k = 0; k < kept.size(); ++k) {
        const Image& img = mEntries[kept[k]].image;
        // pos is the corner of the padded cell. With padding 2, a 10x10 image in the cell at (0,0)
        // starts at (2,2) and its copy covers pixels 0 to 13.
        const int ox = pos[k].x + mPadding, oy = pos[k].y + mPadding;
        // Copy with the edge pixels stretched into the padding.
        for (int y = -mPadding; y < img.height + mPadding; ++y) {
            // Needs at least one row, which holds because empty images were left out above.
            const int sy = std::clamp(y, 0, img.height - 1);
            for (int x = -mPadding; x < img.width + mPadding; ++x) {
                const int sx = std::clamp(x, 0, img.width - 1);
                std::copy_n(img.at(sx, sy), 4, page.at(ox + x, oy + y));
            }
        }
        rects.push_back({ox, oy, img.width, img.height});
    }

    atlas->mTexture = Texture::FromImage(mName, std::move(page));
    for (size_t k = 0; k < kept.size(); ++k) {
        Entry& e = mEntries[kept[k]];
        // With duplicate names the last one added wins, though both take up space on the page.
        atlas->mSprites[e.name] = std::make_shared<Sprite>(e.name, atlas->mTexture, rects[k], e.border, e.pivot);
    }
    mEntries.clear();
    return atlas;
}

SpriteAtlasPtr SpriteAtlas::LoadJson(const std::string& path) {
    std::ifstream in(path);
    const std::string atlasName = std::filesystem::path(path).stem().string();
    SpriteAtlasBuilder builder(atlasName);
    if (!in) {
        Log::Error("{}", "sprite atlas '" + path + "': file cannot be opened");
        return builder.Build();
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error("{}", "sprite atlas '" + path + "': expected an object with a \"sprites\" array");
        return builder.Build();
    }
    const auto dir = std::filesystem::path(path).parent_path();
    const auto& list = doc["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        const std::string where = fmt::format("{}: sprites[{}]", path, i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") || !s["file"].is_string()) {
            Log::Error("{}", "sprite atlas '" + where + "': needs string fields \"name\" and \"file\"");
            continue;
        }
        SpriteBorder border;
        if (s.contains("border")) {
            const auto& b = s["border"];
            if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const auto& v) { return v.is_number(); })) {
                // The middle two values swap places: [4, 8, 5, 9] in the file, left, top, right,
                // bottom, becomes {4, 5, 8, 9}.
                border = {b[0].get<float>(), b[2].get<float>(), b[1].get<float>(), b[3].get<float>()};
            } else {
                Log::Error("{}", "sprite atlas '" + where + ".border': expected [left, top, right, bottom]");
            }
        }
        Vec2 pivot{0.5f, 0.5f};
        if (s.contains("pivot")) {
            const auto& p = s["pivot"];
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
                pivot = {p[0].get<float>(), p[1].get<float>()};
            } else {
                Log::Error("{}", "sprite atlas '" + where + ".pivot': expected [x, y]");
            }
        }
        // An absolute "file" replaces dir when the two are joined.
        builder.AddFile(s["name"].get<std::string>(), (dir / s["file"].get<std::string>()).string(), border, pivot);
    }
    return builder.Build();
}

}  // namespace kr
