#pragma once
// SdfCanvas: a small CPU painter for the UI atlas. Shapes are signed distance functions in
// pixels (negative inside); coverage is taken from the distance, so every edge comes out
// anti-aliased at any size without supersampling. Paints pick a colour per pixel, which
// gives gradients and highlights. Pixels are kept premultiplied and composited "over".
#include <functional>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace kr::atlas {

// Distance in pixels from a point to a shape's edge, negative inside.
using Sdf = std::function<float(Vec2)>;
// Straight (not premultiplied) colour at a point.
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
// Colour a at point pa blending to b at point pb (clamped outside).
Paint Linear(Vec2 pa, Color a, Vec2 pb, Color b);
// Colour inner at the centre to outer at radius r.
Paint Radial(Vec2 centre, float r, Color inner, Color outer);

// Shapes.
Sdf Circle(Vec2 c, float r);
Sdf Ellipse(Vec2 c, Vec2 radii);
Sdf RoundBox(Vec2 c, Vec2 halfSize, float radius);
// A closed polygon (any winding, may be concave).
Sdf Polygon(std::vector<Vec2> points);
// A stroke of the given half width along a segment, round ends.
Sdf Segment(Vec2 a, Vec2 b, float halfWidth);
// A five- (or n-) pointed star.
Sdf Star(Vec2 c, float outerR, float innerR, int points = 5, float rotationDeg = -90.0f);
// Shape operations.
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
// The band of half width w around a shape's edge.
Sdf Outline(Sdf a, float halfWidth);
// The shape moved out (positive) or in (negative) by d pixels.
Sdf Grow(Sdf a, float d);
Sdf Offset(Sdf a, Vec2 delta);

// Colours from 0-255 components.
constexpr Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color Mix(Color a, Color b, float t);

// Coverage 0..1 per pixel, for shapes that are not distance functions (glyphs).
struct CoverageMask {
    int width = 0, height = 0;
    std::vector<float> values;
    CoverageMask(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
};

class SdfCanvas {
public:
    SdfCanvas(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Composites paint over the canvas wherever the shape covers a pixel; opacity scales it.
    void Fill(const Sdf& shape, const Paint& paint, float opacity = 1.0f);
    void Fill(const Sdf& shape, Color c, float opacity = 1.0f) { Fill(shape, Solid(c), opacity); }
    void FillMask(const CoverageMask& mask, const Paint& paint, float opacity = 1.0f);
    // A soft drop shadow: the shape blurred by `softness` pixels.
    void Shadow(const Sdf& shape, Color c, float softness);

    // Straight-alpha RGBA8 pixels, ready for the atlas builder.
    Image ToImage() const;
    // Straight colour of one pixel (for checks).
    Color At(int x, int y) const;

private:
    int mWidth, mHeight;
    std::vector<Vec4> mPixels;  // premultiplied
};

}  // namespace kr::atlas
