#pragma once
// Shared materials by description, so renderers made from the same data share one material
// and draw as one instanced batch.
#include <string>

#include "engine/render/material.h"

namespace kr {

struct MaterialDesc {
    Color color = Color::White();
    std::string texture;  // asset path; empty for none
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    bool fog = true;
};

class MaterialCache {
public:
    static MaterialPtr Get(const MaterialDesc& desc);
    // The unlit magenta material that marks missing content.
    static MaterialPtr Placeholder();
    static void Clear();
};

}  // namespace kr
