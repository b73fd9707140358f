#pragma once
// The racer card's pictures, drawn by code once per run and shared by every card: rank
// numbers, ordinal suffixes, emoji faces, the card's back plate and name labels.
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace kr {

struct CardArt {
    static constexpr int kFaceCount = 14;  // 0-5 hurt or dying, 6-13 hitting
    static constexpr int kRankCount = 12;

    std::vector<TexturePtr> positions;  // "1" ... by standing (0 = first)
    std::vector<TexturePtr> th;         // "st", "nd", "rd", "th"
    std::vector<TexturePtr> face;
    TexturePtr back;

    static const CardArt& Shared();
    // A label texture for a name, white with a dark outline.
    static TexturePtr NameLabel(const std::string& name);
};

// Text drawn into an image with the game's bold face; centred, with an outline.
Image DrawLabel(const std::string& text, int width, int height, float pixelSize, const Color& fill,
                const Color& outline);

}  // namespace kr
