#pragma once
// Sprite references, as UI templates write them:
//   "Atlas/CommonAtlas:icon_gold"  sprite "icon_gold" of the atlas "Atlas/CommonAtlas"
//   "Icons/coin"                   a whole image: assets/resources/Icons/coin.png
//   ""                             no sprite (an image draws a solid rectangle)
// An atlas is found, in this order, among atlases registered by code (RegisterAtlas), as an
// atlas description assets/resources/<atlas>.json (engine/render/sprite_atlas.h format), or
// through a SpriteAtlas loader registered with Resources. Lookups are cached; a missing
// atlas or sprite logs one error naming the reference and gives null.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

namespace kr::ui {

class SpriteLibrary {
public:
    static SpritePtr Resolve(const std::string& ref);
    static void RegisterAtlas(const std::string& name, SpriteAtlasPtr atlas);
    // A single sprite under a reference name (sprites drawn by code).
    static void RegisterSprite(const std::string& ref, SpritePtr sprite);
    static SpriteAtlasPtr FindAtlas(const std::string& name);
    // Only atlases already registered or loaded; never loads and never logs.
    static SpriteAtlasPtr FindAtlasRegistered(const std::string& name);
    // Forgets the cache and every registration.
    static void Clear();
};

}  // namespace kr::ui
