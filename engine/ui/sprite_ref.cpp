/*
 * Turns reference strings into sprites and remembers each answer in one process-wide library.
 * Resolve looks in the sprite cache, then splits the reference into atlas and sprite name or loads
 * a whole image, and stores the result even when it is null. Registering an atlas drops the cached
 * answers that depended on it.
 */
#include "engine/ui/sprite_ref.h"

#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace kr::ui {
namespace {

struct Library {
    std::map<std::string, SpriteAtlasPtr> atlases;
    std::map<std::string, SpritePtr> sprites;  // resolved references, null for misses
};

Library& Lib() {
    static Library lib;
    return lib;
}

// Tries the path as written, then with ".png" added, so both "Icons/coin" and "Icons/coin.png"
// work.
SpritePtr LoadWholeImage(const std::string& ref) {
    std::string path = Resources::root() + "/" + ref;
    // The error_code overload reports a file system error as "not there" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) path += ".png";
    if (!std::filesystem::exists(path, ec)) {
        Log::Error("sprite \"{}\": no image {}", ref, path);
        return nullptr;
    }
    return Sprite::FromTexture(ref, Texture::Load(path));
}

}  // namespace

SpriteAtlasPtr SpriteLibrary::FindAtlas(const std::string& name) {
    Library& lib = Lib();
    if (auto it = lib.atlases.find(name); it != lib.atlases.end()) return it->second;
    SpriteAtlasPtr atlas;
    const std::string file = Resources::root() + "/" + name + ".json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) atlas = SpriteAtlas::LoadJson(file);
    if (!atlas) atlas = Resources::LoadAsset<SpriteAtlas>(name);
    // Stores hits only, so an atlas that was missing is searched for again on the next call.
    if (atlas) lib.atlases[name] = atlas;
    return atlas;
}

SpriteAtlasPtr SpriteLibrary::FindAtlasRegistered(const std::string& name) {
    auto it = Lib().atlases.find(name);
    return it == Lib().atlases.end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::Resolve(const std::string& ref) {
    if (ref.empty()) return nullptr;
    Library& lib = Lib();
    if (auto it = lib.sprites.find(ref); it != lib.sprites.end()) return it->second;
    SpritePtr sprite;
    // Splits at the last colon: "a:b:c" means sprite "c" of atlas "a:b".
    if (const size_t colon = ref.rfind(':'); colon != std::string::npos) {
        const std::string atlasName = ref.substr(0, colon);
        const std::string spriteName = ref.substr(colon + 1);
        if (SpriteAtlasPtr atlas = FindAtlas(atlasName)) {
            if (atlas->Has(spriteName)) sprite = atlas->Get(spriteName);
            else Log::Error("sprite \"{}\": atlas \"{}\" has no sprite \"{}\"", ref, atlasName, spriteName);
        } else {
            Log::Error("sprite \"{}\": no atlas \"{}\"", ref, atlasName);
        }
    } else {
        sprite = LoadWholeImage(ref);
    }
    // A cached null keeps a bad reference from searching and logging again on every lookup.
    lib.sprites[ref] = sprite;
    return sprite;
}

void SpriteLibrary::RegisterAtlas(const std::string& name, SpriteAtlasPtr atlas) {
    Library& lib = Lib();
    lib.atlases[name] = std::move(atlas);
    // Earlier lookups (hits and misses) of this atlas must see the new one.
    const std::string prefix = name + ":";
    // The colon in the prefix keeps "Common" from dropping "CommonExtra:icon". Sprites registered
    // by code under this prefix go too, so register those after the atlas.
    std::erase_if(lib.sprites, [&](const auto& kv) { return kv.first.rfind(prefix, 0) == 0; });
}

void SpriteLibrary::RegisterSprite(const std::string& ref, SpritePtr sprite) { Lib().sprites[ref] = std::move(sprite); }

void SpriteLibrary::Clear() {
    Lib().atlases.clear();
    Lib().sprites.clear();
}

}  // namespace kr::ui
