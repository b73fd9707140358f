#pragma once
// Shared types of the 2D pass. Everything is in screen pixels: origin at the top-left corner
// of the screen, x to the right, y downwards.
#include <cstdint>
#include <string>

#include "engine/math/types.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace kr::ui2d {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    Rect intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal fills use Left/Right, vertical ones Bottom/Top, radial ones
// any of the four edges (the sweep starts at that edge's midpoint).
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteDraw {
    const Sprite* sprite = nullptr;  // null draws a solid rectangle
    Rect rect;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;     // Simple: fit the sprite's aspect inside rect, centred
    bool fillCenter = true;          // Sliced: draw the middle patch
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1.0f;         // 0..1
    bool fillClockwise = true;       // Radial360, clockwise as seen on screen
};

enum class TextEffect { None, Outline, Shadow };

struct TextDraw {
    const Font* font = nullptr;      // null uses Font::Default()
    std::string text;
    Rect rect;
    float size = 24.0f;              // pixel height (ascent minus descent)
    Color color = Color::White();
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color(0, 0, 0, 0.8f);
    // Outline: thickness in pixels (x used). Shadow: offset in pixels, +y downwards.
    Vec2 effectDistance{2.0f, 2.0f};
};

}  // namespace kr::ui2d
