#pragma once
// Material: how a mesh's surface is drawn. Colour multiplies the vertex colours and the main
// texture; lit materials take the scene's sun, ambient and hemisphere light; transparent ones
// are blended and drawn after every opaque mesh, far to near. Fog applies to both.
//
// Materials are shared (MaterialPtr). A MeshRenderer hands out its shared material, or a copy
// of its own on first call to material() so edits touch only that renderer.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace kr {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(std::string name = "Material") : name(std::move(name)) {}
    static MaterialPtr Create(std::string name = "Material") { return std::make_shared<Material>(std::move(name)); }
    // A copy with " (Instance)" appended to the name, the way per-renderer copies are named.
    MaterialPtr Clone() const;

    std::string name;
    Color color = Color::White();
    TexturePtr mainTexture;                 // null: untextured
    Vec2 mainTextureOffset{0, 0};           // scrolled by road sections
    Vec2 mainTextureScale{1, 1};
    bool lit = true;
    bool transparent = false;
    bool fog = true;
    bool doubleSided = false;

    // Property names as content refers to them: "_MainTex" and "_Color". Unknown names log
    // an error naming the property and the material, and change nothing.
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vec2& scale);
    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;
};

}  // namespace kr
