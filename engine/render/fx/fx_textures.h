#pragma once
// The small greyscale sprites effects are drawn with, made by code on first use:
//   "soft"    round blob fading to the edge (smoke, glow)
//   "shadow"  dark-disc mask: solid middle, wide soft edge (blob shadows)
//   "circle"  round dot with a short soft edge
//   "square"  flat square (confetti)
//   "streak"  long thin glow, bright in the middle (sparks, wind)
//   "ribbon"  full along u, soft across v (trails)
//   "skid"    soft-edged tread across u (skid marks)
//   "smoke"   lumpy soft puff
//   "flame"   teardrop, soft at the top
// White RGB with the shape in alpha, so colour comes from the particle.
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace kr {

class FxTextures {
public:
    // Unknown names log an error naming the texture and give "soft".
    static const TexturePtr& Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace kr
