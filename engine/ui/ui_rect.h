#pragma once
// UiRect: an axis-aligned rectangle of the UI, origin at its bottom-left corner, +y up.
// Layout (canvas units) and screen pixels both use this orientation, the same as the
// input module's touch positions; only the 2D drawing pass flips to top-left.
#include <algorithm>
#include <cmath>

#include "engine/math/types.h"

namespace kr::ui {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included, so a touch on the border of a button still hits it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
};

// A scale and offset from one UI space to another (no rotation in UI layout).
struct UiMapping {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Vec2 Inverse(Vec2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0.0f, scale.y != 0 ? (p.y - offset.y) / scale.y : 0.0f};
    }
    UiRect Apply(const UiRect& r) const {
        Vec2 a = Apply(r.min()), b = Apply(r.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // this after inner: inner maps first.
    UiMapping Then(const UiMapping& outer) const { return {scale * outer.scale, offset * outer.scale + outer.offset}; }
};

}  // namespace kr::ui
