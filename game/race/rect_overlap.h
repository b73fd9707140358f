#pragma once
// Overlap of two axis-aligned rectangles in the road plane (x across, z along), each given
// by its centre and its full size. Touching edges do not overlap.
#include <cmath>

namespace kr {

inline bool RectsOverlap(float ax, float az, float aw, float al, float bx, float bz, float bw, float bl) {
    return std::fabs(ax - bx) * 2.0f < aw + bw && std::fabs(az - bz) * 2.0f < al + bl;
}

}  // namespace kr
