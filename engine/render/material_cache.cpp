/*
 * Turns a material description into a text key and hands out one shared material per key, building
 * it on the first request. Because the result is shared, an edit to it reaches every holder; Clone
 * gives a separate one.
 */
#include "engine/render/material_cache.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/render/asset_path.h"

namespace kr {
namespace {
std::unordered_map<std::string, MaterialPtr>& Cache() {
    static std::unordered_map<std::string, MaterialPtr> cache;
    return cache;
}
}  // namespace

MaterialPtr MaterialCache::Get(const MaterialDesc& d) {
    // Colours are rounded to four decimals, so reds of 0.50001 and 0.50004 both give 0.5000 and
    // share a material.
    const std::string key = fmt::format("{:.4f},{:.4f},{:.4f},{:.4f}|{}|{},{},{},{}|{}{}{}{}", d.color.r, d.color.g,
                                        d.color.b, d.color.a, d.texture, d.textureScale.x, d.textureScale.y,
                                        d.textureOffset.x, d.textureOffset.y, d.lit, d.transparent, d.doubleSided, d.fog);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto m = Material::Create(d.texture.empty() ? "Material" : d.texture);
    m->color = d.color;
    m->lit = d.lit;
    // An alpha of 0.5 makes the material blended even when the description leaves transparent
    // false.
    m->transparent = d.transparent || d.color.a < 0.999f;
    m->doubleSided = d.doubleSided;
    m->fog = d.fog;
    m->mainTextureScale = d.textureScale;
    m->mainTextureOffset = d.textureOffset;
    if (!d.texture.empty()) {
        m->mainTexture = Texture::Load(ResolveAssetPath(d.texture));
        if (m->mainTexture) {
            m->mainTexture->wrap = TextureWrap::Repeat;
            m->mainTexture->mipmaps = true;
        }
    }
    // A material whose texture came back null is cached too, so later calls return it untextured
    // without loading again until Clear.
    cache.emplace(key, m);
    return m;
}

MaterialPtr MaterialCache::Placeholder() {
    static MaterialPtr m = [] {
        auto p = Material::Create("Missing");
        p->color = Color::Magenta();
        p->lit = false;
        p->fog = false;
        return p;
    }();
    return m;
}

// Materials still held elsewhere live on, but an equal description now builds a new one.
void MaterialCache::Clear() { Cache().clear(); }

}  // namespace kr
