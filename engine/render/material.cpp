/*
 * Copies materials and reaches their fields by property name. Each accessor accepts a single name,
 * and a mismatch logs an error before the setter returns or the getter gives a fallback.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace kr {

// The copy holds the same mainTexture pointer, so changes to the Texture itself show in both
// materials. Cloning a clone adds the suffix again.
MaterialPtr Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
    if (property != "_MainTex") {
        Log::Error("Material '{}' has no texture property '{}'", name, property);
        return;
    }
    mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    if (property != "_MainTex") {
        Log::Error("Material '{}' has no texture property '{}'", name, property);
        // Zero is also the default offset, so only the log tells a wrong name from an unscrolled
        // texture.
        return {0, 0};
    }
    return mainTextureOffset;
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
    if (property != "_MainTex") {
        Log::Error("Material '{}' has no texture property '{}'", name, property);
        return;
    }
    mainTextureScale = scale;
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (property != "_Color") {
        Log::Error("Material '{}' has no colour property '{}'", name, property);
        return;
    }
    color = c;
}

Color Material::GetColor(std::string_view property) const {
    if (property != "_Color") {
        Log::Error("Material '{}' has no colour property '{}'", name, property);
        return Color::Magenta();
    }
    return color;
}

}  // namespace kr
