#include "game/ui/atlas/hud_icons.h"

#include "game/ui/atlas/icon_grid.h"
#include "game/ui/atlas/sdf_canvas.h"

namespace kr::atlas {

Image DrawVideoIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf play = Polygon({g.P(20, 12), g.P(52, 32), g.P(20, 52)});
    Inked(c, g, Grow(play, g.S(2)), Linear(g.P(32, 12), Rgb(255, 255, 255), g.P(32, 52), Rgb(214, 230, 255)));
    return c.ToImage();
}

Image DrawPauseIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf bars = Union(RoundBox(g.P(22, 32), Vec2(g.S(7), g.S(20)), g.S(3)), RoundBox(g.P(42, 32), Vec2(g.S(7), g.S(20)), g.S(3)));
    Inked(c, g, bars, Solid(Rgb(255, 255, 255)));
    return c.ToImage();
}

Image DrawAimIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    const Vec2 m = g.P(32, 32);
    Sdf ring = Outline(Circle(m, g.S(21)), g.S(3));
    Sdf ticks = Union(Union(Segment(g.P(32, 3), g.P(32, 17), g.S(2.5f)), Segment(g.P(32, 47), g.P(32, 61), g.S(2.5f))),
                      Union(Segment(g.P(3, 32), g.P(17, 32), g.S(2.5f)), Segment(g.P(47, 32), g.P(61, 32), g.S(2.5f))));
    Sdf mark = Union(Union(ring, ticks), Circle(m, g.S(4)));
    c.Fill(Grow(mark, g.S(1.5f)), Rgb(60, 0, 0, 200));
    c.Fill(mark, Rgb(255, 64, 48));
    return c.ToImage();
}

Image DrawHeartIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf heart = Union(Union(Circle(g.P(22, 24), g.S(13)), Circle(g.P(42, 24), g.S(13))),
                      Polygon({g.P(10.5f, 30), g.P(53.5f, 30), g.P(32, 56)}));
    Inked(c, g, heart, Linear(g.P(32, 10), Rgb(255, 110, 110), g.P(32, 56), Rgb(200, 16, 32)));
    c.Fill(Ellipse(g.P(21, 20), Vec2(g.S(6), g.S(4))), Color(1, 1, 1, 0.45f));
    return c.ToImage();
}

Image DrawSkullIcon(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    Sdf head = Union(Circle(g.P(32, 27), g.S(20)), RoundBox(g.P(32, 45), Vec2(g.S(12), g.S(9)), g.S(3)));
    Inked(c, g, head, Linear(g.P(32, 6), Rgb(255, 255, 255), g.P(32, 54), Rgb(200, 206, 220)));
    c.Fill(Circle(g.P(24, 29), g.S(6)), kInk);
    c.Fill(Circle(g.P(40, 29), g.S(6)), kInk);
    c.Fill(Polygon({g.P(32, 35), g.P(28, 42), g.P(36, 42)}), kInk);
    for (float x : {27.0f, 32.0f, 37.0f}) c.Fill(Segment(g.P(x, 48), g.P(x, 54), g.S(1.2f)), kInk);
    return c.ToImage();
}

Image DrawDisc(int size) {
    SdfCanvas c(size, size);
    Grid g{size / 64.0f};
    c.Fill(Circle(g.P(32, 32), g.S(31)), Rgb(255, 255, 255));
    return c.ToImage();
}

}  // namespace kr::atlas
