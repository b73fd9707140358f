/*
 * Edits the layer matrix in pairs to keep it symmetric: ignoring 2 and 5 clears bit 5 in masks_[2]
 * and bit 2 in masks_[5].
 */
#include "engine/physics/layers.h"

#include "engine/core/log.h"

namespace kr {

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both lie in 0..31", a, b);
        return;
    }
    if (ignore) {
        masks_[a] &= ~LayerBit(b);
        masks_[b] &= ~LayerBit(a);
    } else {
        masks_[a] |= LayerBit(b);
        masks_[b] |= LayerBit(a);
    }
}

}  // namespace kr
