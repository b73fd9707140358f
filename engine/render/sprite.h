#pragma once
// Sprite: a pixel rectangle of a texture with 9-slice borders and a pivot.
//
// Rectangles are in texture pixels with the origin at the texture's top-left corner
// (rows run down), matching the texture's pixel order.
#include <memory>
#include <string>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace kr {

struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const RectInt& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool operator==(const RectInt&) const = default;
};

// Pixel widths of the edges that keep their size when a sprite is sliced.
struct SpriteBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

// Texture coordinates of a rectangle: (u0, v0) top-left, (u1, v1) bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, TexturePtr texture, RectInt rect, SpriteBorder border = {}, Vec2 pivot = {0.5f, 0.5f});

    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::string name, TexturePtr texture, SpriteBorder border = {});

    const std::string& name() const { return mName; }
    const TexturePtr& texture() const { return mTexture; }
    const RectInt& rect() const { return mRect; }
    const SpriteBorder& border() const { return mBorder; }
    // 0..1 inside the rect, (0, 0) top-left.
    const Vec2& pivot() const { return mPivot; }
    float width() const { return static_cast<float>(mRect.w); }
    float height() const { return static_cast<float>(mRect.h); }

    void setBorder(const SpriteBorder& b) { mBorder = b; }
    void setPivot(const Vec2& p) { mPivot = p; }

    UvRect uv() const;
    // Texture coordinate of a point given in pixels relative to the rect's top-left.
    Vec2 uvAt(float px, float py) const;

private:
    std::string mName;
    TexturePtr mTexture;
    RectInt mRect;
    SpriteBorder mBorder;
    Vec2 mPivot{0.5f, 0.5f};
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace kr
