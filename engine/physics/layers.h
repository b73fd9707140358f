#pragma once
// Collider layers: every game object sits on one of 32 layers. A collision matrix says which
// layer pairs ignore each other (for contacts and triggers alike); casts take a mask of the
// layers they see.
#include <array>
#include <cstdint>

namespace kr {

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
// Objects on this layer are skipped by casts with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

// Symmetric: ignoring (a, b) also ignores (b, a). Every pair collides at first.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { Reset(); }
    void Reset() { masks_.fill(kAllLayers); }

    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const { return !Collides(a, b); }
    bool Collides(int a, int b) const { return (MaskOf(a) & LayerBit(b)) != 0; }
    // The layers that layer collides with.
    LayerMask MaskOf(int layer) const { return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0u; }

private:
    std::array<LayerMask, kLayerCount> masks_{};
};

}  // namespace kr
