#include "game/ui/atlas/tutorial_icons.h"

#include "game/ui/atlas/icon_grid.h"
#include "game/ui/atlas/sdf_canvas.h"

namespace kr::atlas {
namespace {

// The tutorial icons are outlined a little wider than the HUD's.
constexpr float kOutline = 2.5f;

const Color kGold = Rgb(255, 200, 60);

// A fingertip seen from above, pressing at p: the nail end up, the finger going down.
Sdf Finger(const Grid& g, Vec2 p) {
    return Union(Circle(p, g.S(8)), RoundBox(p + g.P(0, 14), Vec2(g.S(8), g.S(14)), g.S(6)));
}

}  // namespace

Image DrawPointArrow(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf arrow = Union(RoundBox(g.P(32, 20), Vec2(g.S(9), g.S(15)), g.S(3)),
                      Polygon({g.P(10, 30), g.P(54, 30), g.P(32, 58)}));
    Inked(c, g, arrow, Linear(g.P(32, 6), Rgb(255, 236, 150), g.P(32, 58), kGold), kOutline);
    return c.ToImage();
}

Image DrawDragIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf left = Polygon({g.P(3, 20), g.P(15, 10), g.P(15, 30)});
    Sdf right = Polygon({g.P(61, 20), g.P(49, 10), g.P(49, 30)});
    Sdf track = Segment(g.P(15, 20), g.P(49, 20), g.S(3));
    Inked(c, g, Union(Union(left, right), track), Solid(kGold), kOutline);
    Inked(c, g, Finger(g, g.P(32, 30)), Solid(Rgb(255, 255, 255)), kOutline);
    return c.ToImage();
}

Image DrawHoldIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    const Vec2 tip = g.P(32, 22);
    c.Fill(Outline(Circle(tip, g.S(19)), g.S(2.5f)), Rgb(255, 200, 60, 150));
    c.Fill(Outline(Circle(tip, g.S(13)), g.S(2.5f)), Rgb(255, 200, 60, 230));
    Inked(c, g, Finger(g, tip), Solid(Rgb(255, 255, 255)), kOutline);
    return c.ToImage();
}

}  // namespace kr::atlas
