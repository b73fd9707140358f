#pragma once
// What the drawn icons share: a 64-unit layout grid scaled to the image, and the inked look
// (a soft drop shadow, a dark outline, then the paint).
#include <initializer_list>
#include <vector>

#include "game/ui/atlas/sdf_canvas.h"

namespace kr::atlas {

// Drawn on a 64-unit grid, y down, scaled to the image.
struct Grid {
    float k;
    Vec2 P(float x, float y) const { return Vec2(x, y) * k; }
    float S(float v) const { return v * k; }
    std::vector<Vec2> Poly(std::initializer_list<Vec2> pts) const {
        std::vector<Vec2> out;
        for (Vec2 p : pts) out.push_back(p * k);
        return out;
    }
};

inline const Color kInk = Rgb(24, 32, 64);
inline const Color kShadow = Rgb(0, 0, 0, 90);

// Draws a shape with a dark outline `ink` grid units wide and a soft drop shadow underneath,
// then its paint.
inline void Inked(SdfCanvas& c, const Grid& g, const Sdf& shape, const Paint& paint, float ink = 2.0f) {
    c.Shadow(Offset(shape, g.P(0, 2.0f)), kShadow, g.S(2.5f));
    c.Fill(Grow(shape, g.S(ink)), kInk);
    c.Fill(shape, paint);
}

}  // namespace kr::atlas
