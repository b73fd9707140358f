/*
 * Ties a pixel rectangle to a texture, putting the shared white one in place of null, and turns
 * points in it into texture coordinates.
 */
#include "engine/render/sprite.h"

namespace kr {

Sprite::Sprite(std::string name, TexturePtr texture, RectInt rect, SpriteBorder border, Vec2 pivot)
    : mName(std::move(name)), mTexture(std::move(texture)), mRect(rect), mBorder(border), mPivot(pivot) {
    if (!mTexture) mTexture = Texture::White();
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, TexturePtr texture, SpriteBorder border) {
    if (!texture) texture = Texture::White();
    RectInt r{0, 0, texture->width(), texture->height()};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), r, border);
}

// Divides by the whole texture's size: with a texture 256 wide and a rect at x = 64, px = 32 gives
// (64 + 32) / 256 = 0.375.
Vec2 Sprite::uvAt(float px, float py) const {
    const float tw = static_cast<float>(mTexture->width());
    const float th = static_cast<float>(mTexture->height());
    return {(static_cast<float>(mRect.x) + px) / tw, (static_cast<float>(mRect.y) + py) / th};
}

UvRect Sprite::uv() const {
    Vec2 a = uvAt(0, 0);
    Vec2 b = uvAt(width(), height());
    return {a.x, a.y, b.x, b.y};
}

}  // namespace kr
