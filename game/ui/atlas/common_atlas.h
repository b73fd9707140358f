#pragma once
// The shared UI atlas "Atlas/CommonAtlas": every sprite the screens ask GeneralManagement
// for, drawn by code at start-up and packed into one texture. Loading it goes through
// Resources::LoadAsset<SpriteAtlas>("Atlas/CommonAtlas"); its builder is registered with
// SpriteAtlas when the program starts.
#include <string>
#include <vector>

#include "engine/render/sprite_atlas.h"

namespace kr {

class CommonAtlas {
public:
    static constexpr const char* PATH = "Atlas/CommonAtlas";
    // The highest kill count a race can reach: eight AI riders.
    static constexpr int MAX_KILL_COUNT = 8;

    // Every sprite name the atlas holds, in packing order.
    static std::vector<std::string> SpriteNames();
    // Draws and packs the atlas (a few milliseconds; Resources caches the result).
    static SpriteAtlasPtr Build();
    // Registers Build as the atlas's builder (done once at start-up; safe to repeat).
    static void RegisterLoader();
};

}  // namespace kr
