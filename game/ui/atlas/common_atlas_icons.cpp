#include "game/ui/atlas/common_atlas_icons.h"

#include <cmath>
#include <string>

#include "engine/render/font.h"
#include "game/ui/atlas/icon_grid.h"
#include "game/ui/atlas/sdf_canvas.h"
#include "game/ui/atlas/text_mask.h"

namespace kr::atlas {
namespace {

// Turns the query point backwards about the centre instead of moving the shape, which leaves
// distances unchanged, so edges stay equally sharp. With y running down the image, positive
// degrees turn the shape clockwise: a blade pointing up points to the upper right at 45.
Sdf Rotate(Sdf a, Vec2 centre, float degrees) {
    float c = std::cos(-degrees * kDeg2Rad), s = std::sin(-degrees * kDeg2Rad);
    return [=](Vec2 p) {
        Vec2 q = p - centre;
        return a(centre + Vec2(q.x * c - q.y * s, q.x * s + q.y * c));
    };
}

void PaintCoin(SdfCanvas& c, const Grid& g) {
    Vec2 centre = g.P(32, 32);
    c.Shadow(Circle(g.P(32, 35), g.S(28)), kShadow, g.S(3));
    // One unit wider than the gold disc above it, which leaves a thin brown rim.
    c.Fill(Circle(centre, g.S(29)), Rgb(150, 82, 0));
    c.Fill(Circle(centre, g.S(28)), Linear(g.P(32, 4), Rgb(255, 222, 90), g.P(32, 60), Rgb(220, 128, 8)));
    c.Fill(Circle(centre, g.S(22)), Linear(g.P(32, 10), Rgb(255, 240, 150), g.P(32, 54), Rgb(244, 172, 28)));
    // A band of half width 1 around radius 22 covers radii 21 to 23, hiding the step between the
    // two gold gradients.
    c.Fill(Outline(Circle(centre, g.S(22)), g.S(1.0f)), Rgb(196, 112, 6, 220));
    Sdf star = Star(g.P(32, 33), g.S(13), g.S(5.6f));
    // A dark copy 1.4 units lower goes under the star and makes it look raised.
    c.Fill(Offset(star, g.P(0, 1.4f)), Rgb(176, 96, 0, 210));
    c.Fill(star, Linear(g.P(32, 20), Rgb(255, 252, 214), g.P(32, 46), Rgb(252, 196, 60)));
    // The intersection bounds the glint to radius 27, one unit inside the edge of the gold disc.
    c.Fill(Intersect(Ellipse(g.P(24, 17), Vec2(g.S(13), g.S(6))), Circle(centre, g.S(27))), Color(1, 1, 1, 0.35f));
}

void PaintGem(SdfCanvas& c, const Grid& g) {
    auto outline = g.Poly({{17, 13}, {47, 13}, {59, 26}, {32, 57}, {5, 26}});
    c.Shadow(Offset(Polygon(outline), g.P(0, 2.5f)), kShadow, g.S(3));
    c.Fill(Grow(Polygon(outline), g.S(1.6f)), Rgb(12, 54, 140));
    struct Facet {
        std::vector<Vec2> pts;
        Color top, bottom;
    };
    // The six facets tile the outline exactly and share its corner points, so moving a corner
    // means changing it in the outline, in each facet that touches it and in the edge lines below.
    const Facet facets[] = {
        {g.Poly({{17, 13}, {47, 13}, {38, 26}, {26, 26}}), Rgb(214, 250, 255), Rgb(150, 232, 255)},
        {g.Poly({{17, 13}, {26, 26}, {5, 26}}), Rgb(120, 214, 255), Rgb(80, 190, 255)},
        {g.Poly({{47, 13}, {59, 26}, {38, 26}}), Rgb(70, 170, 250), Rgb(40, 140, 240)},
        {g.Poly({{5, 26}, {26, 26}, {32, 57}}), Rgb(46, 156, 245), Rgb(24, 110, 220)},
        {g.Poly({{26, 26}, {38, 26}, {32, 57}}), Rgb(110, 210, 255), Rgb(50, 160, 245)},
        {g.Poly({{38, 26}, {59, 26}, {32, 57}}), Rgb(26, 112, 224), Rgb(16, 80, 190)},
    };
    // Each gradient runs over the height of the whole gem, not of the facet. The upper facets end
    // at y 26, so they reach only (26 - 13) / 44, about 30 percent, of the way to their bottom
    // colour.
    for (const Facet& f : facets) c.Fill(Polygon(f.pts), Linear(g.P(32, 13), f.top, g.P(32, 57), f.bottom));
    const Color edge(1, 1, 1, 0.45f);
    const float w = g.S(0.5f);
    // The light lines trace the inner facet edges. Where two facets each half cover a pixel, a
    // quarter of the dark base still shows through (0.5 * 0.5), and the lines soften that seam.
    c.Fill(Segment(g.P(5, 26), g.P(59, 26), w), edge);
    c.Fill(Segment(g.P(26, 26), g.P(32, 57), w), edge);
    c.Fill(Segment(g.P(38, 26), g.P(32, 57), w), edge);
    c.Fill(Segment(g.P(17, 13), g.P(26, 26), w), edge);
    c.Fill(Segment(g.P(47, 13), g.P(38, 26), w), edge);
    // A sparkle on the table.
    c.Fill(Star(g.P(22, 17), g.S(6), g.S(1.2f), 4, 0), Color(1, 1, 1, 0.95f));
}

void PaintSword(SdfCanvas& c, const Grid& g, Vec2 at, float scale, float degrees) {
    // A second grid for the sword's own size. Shapes built with l shrink with scale, while the
    // shadow and ink below use g and keep the same thickness on small and large swords.
    Grid l{g.k * scale};
    Vec2 shift = at - l.P(32, 32);
    // The part is first shifted so that the local point (32, 32) falls on at, then turned about
    // at. All parts go through the same two steps, so they stay joined at any angle.
    auto place = [&](Sdf s) { return Rotate(Offset(s, shift), at, degrees); };
    Sdf blade = place(Polygon(l.Poly({{32, 5}, {37, 12}, {37, 41}, {27, 41}, {27, 12}})));
    Sdf guard = place(RoundBox(l.P(32, 43), Vec2(l.S(12), l.S(3)), l.S(2)));
    Sdf grip = place(Segment(l.P(32, 46), l.P(32, 54), l.S(3)));
    Sdf pommel = place(Circle(l.P(32, 57), l.S(4)));
    // Shadow and ink are taken from the union, so the outline runs around the whole sword and not
    // between its parts.
    Sdf all = Union(Union(blade, guard), Union(grip, pommel));
    c.Shadow(Offset(all, g.P(0, 2)), kShadow, g.S(2.5f));
    c.Fill(Grow(all, g.S(2)), kInk);
    // The gradient is laid out in canvas directions and does not turn with the blade: it runs left
    // to right over 10 units around at.
    c.Fill(blade, Linear(at + Vec2(-g.S(5), 0), Rgb(255, 255, 255), at + Vec2(g.S(5), 0), Rgb(168, 190, 214)));
    c.Fill(Union(grip, pommel), Rgb(150, 86, 40));
    c.Fill(guard, Rgb(255, 204, 60));
}

void PaintAttributeIcon(SdfCanvas& c, const Grid& g, int index) {
    switch (index) {
        case 1:  // one strong strike: a sword
            PaintSword(c, g, g.P(32, 32), 1.0f, 45.0f);
            break;
        case 2: {  // ranged: a crosshair
            Vec2 m = g.P(32, 32);
            // Radius 17 with half width 3.2 gives a ring from 13.8 to 20.2, so the ticks, whose
            // inner ends are centred 12 units from the middle, cross it.
            Sdf ring = Outline(Circle(m, g.S(17)), g.S(3.2f));
            Sdf ticks = Union(Union(Segment(g.P(32, 6), g.P(32, 20), g.S(2.6f)), Segment(g.P(32, 44), g.P(32, 58), g.S(2.6f))),
                              Union(Segment(g.P(6, 32), g.P(20, 32), g.S(2.6f)), Segment(g.P(44, 32), g.P(58, 32), g.S(2.6f))));
            Sdf all = Union(Union(ring, ticks), Circle(m, g.S(4)));
            Inked(c, g, all, Linear(g.P(32, 8), Rgb(255, 120, 100), g.P(32, 58), Rgb(230, 40, 40)));
            break;
        }
        case 3:  // group: blades fanned out
            PaintSword(c, g, g.P(22, 34), 0.72f, -25.0f);
            PaintSword(c, g, g.P(42, 34), 0.72f, 25.0f);
            // Painted last so that the upright sword, with its own outline, lies over the two
            // leaning ones.
            PaintSword(c, g, g.P(32, 30), 0.8f, 0.0f);
            break;
        case 4: {  // a plain motor: a wheel
            Vec2 m = g.P(32, 32);
            // The band covers radii 16.5 to 27.5. The rim disc below fills the hole up to 16.5,
            // and the ink disc at 29.5 leaves a 2-unit outline.
            Sdf tyre = Outline(Circle(m, g.S(22)), g.S(5.5f));
            c.Shadow(Offset(Circle(m, g.S(28)), g.P(0, 2)), kShadow, g.S(2.5f));
            c.Fill(Circle(m, g.S(29.5f)), kInk);
            c.Fill(tyre, Rgb(52, 56, 68));
            c.Fill(Circle(m, g.S(16.5f)), Linear(g.P(32, 16), Rgb(236, 240, 248), g.P(32, 48), Rgb(160, 170, 188)));
            // A circle of radius 0 gives the loop a shape to join onto. It lies at the hub, where
            // the spokes already are, so it adds nothing visible.
            Sdf spokes = Circle(m, 0);
            for (int i = 0; i < 5; ++i) {
                // Five spokes 72 degrees apart; the -90 makes the first one point straight up.
                float a = (i * 72.0f - 90.0f) * kDeg2Rad;
                spokes = Union(spokes, Segment(m, m + Vec2(std::cos(a), std::sin(a)) * g.S(14), g.S(2)));
            }
            c.Fill(spokes, Rgb(90, 98, 116));
            c.Fill(Circle(m, g.S(5)), Rgb(255, 190, 50));
            break;
        }
        case 5: {  // boost: a lightning bolt
            Sdf bolt = Polygon(g.Poly({{38, 4}, {14, 36}, {29, 36}, {24, 60}, {50, 26}, {35, 26}, {44, 4}}));
            Inked(c, g, bolt, Linear(g.P(32, 4), Rgb(255, 250, 160), g.P(32, 60), Rgb(255, 176, 20)));
            break;
        }
        // Index 6 arrives here, as does any value outside 1 to 5.
        default: {  // invincible: a shield
            Sdf shield = Polygon(g.Poly({{32, 5}, {54, 13}, {52, 36}, {32, 59}, {12, 36}, {10, 13}}));
            Inked(c, g, shield, Linear(g.P(32, 5), Rgb(120, 240, 150), g.P(32, 59), Rgb(20, 160, 80)));
            c.Fill(Polygon(g.Poly({{32, 10}, {49, 16}, {48, 34}, {32, 53}})), Color(1, 1, 1, 0.18f));
            c.Fill(Star(g.P(32, 31), g.S(12), g.S(5)), Rgb(255, 255, 255));
            break;
        }
    }
}

void PaintMissionIcon(SdfCanvas& c, const Grid& g, int index) {
    switch (index) {
        case 1: {  // kills: a skull
            // Cranium and jaw are joined before inking, so no outline is drawn where they overlap.
            Sdf head = Union(Circle(g.P(32, 27), g.S(19)), RoundBox(g.P(32, 44), Vec2(g.S(11), g.S(9)), g.S(4)));
            Inked(c, g, head, Linear(g.P(32, 8), Rgb(255, 255, 250), g.P(32, 54), Rgb(214, 208, 196)));
            c.Fill(Ellipse(g.P(24, 29), Vec2(g.S(6), g.S(7))), Rgb(40, 30, 50));
            c.Fill(Ellipse(g.P(40, 29), Vec2(g.S(6), g.S(7))), Rgb(40, 30, 50));
            c.Fill(Polygon(g.Poly({{32, 35}, {35, 41}, {29, 41}})), Rgb(40, 30, 50));
            for (float x : {26.0f, 32.0f, 38.0f}) c.Fill(Segment(g.P(x, 46), g.P(x, 52), g.S(1.2f)), Rgb(90, 80, 90));
            break;
        }
        case 2: {  // jumps: a ramp and an arrow up
            Sdf ramp = Polygon(g.Poly({{6, 56}, {58, 56}, {58, 34}}));
            Inked(c, g, ramp, Linear(g.P(32, 34), Rgb(255, 176, 70), g.P(32, 56), Rgb(220, 100, 20)));
            // The shaft's end at (36, 16) lies inside the arrow head, so the union has no gap
            // between them.
            Sdf arrow = Union(Segment(g.P(12, 40), g.P(36, 16), g.S(4)), Polygon(g.Poly({{46, 6}, {26, 10}, {42, 26}})));
            Inked(c, g, arrow, Linear(g.P(12, 40), Rgb(80, 220, 255), g.P(46, 6), Rgb(200, 250, 255)));
            break;
        }
        case 3: {  // speed pads: chevrons
            for (int i = 0; i < 3; ++i) {
                float y = 8.0f + i * 16.0f;
                // Each band is 8 units thick vertically and the next starts 16 lower, at y 8, 24
                // and 40, which leaves 8 units between bands for outline and shadow.
                Sdf chevron = Polygon(g.Poly({{32, y}, {54, y + 16}, {54, y + 24}, {32, y + 8}, {10, y + 24}, {10, y + 16}}));
                Inked(c, g, chevron, Linear(g.P(32, y), Rgb(200, 255, 120), g.P(32, y + 24), Rgb(60, 200, 60)));
            }
            break;
        }
        case 4:  // diamonds
            PaintGem(c, g);
            break;
        case 5: {  // treasure boxes: a chest
            Sdf body = RoundBox(g.P(32, 42), Vec2(g.S(25), g.S(14)), g.S(3));
            Sdf lid = RoundBox(g.P(32, 20), Vec2(g.S(25), g.S(10)), g.S(8));
            // The body starts at y 28 and the lid ends at y 30. The overlap makes one silhouette
            // with a single outline, and the gold strap painted next covers the joint.
            Inked(c, g, Union(body, lid), Linear(g.P(32, 10), Rgb(200, 120, 50), g.P(32, 56), Rgb(130, 70, 24)));
            c.Fill(RoundBox(g.P(32, 30), Vec2(g.S(25), g.S(2.5f)), g.S(1)), Rgb(255, 206, 60));
            c.Fill(Union(RoundBox(g.P(14, 38), Vec2(g.S(2.5f), g.S(18)), g.S(1)), RoundBox(g.P(50, 38), Vec2(g.S(2.5f), g.S(18)), g.S(1))),
                   Rgb(255, 206, 60));
            // The lock plate is inked by hand, without the drop shadow that Inked would cast on
            // the chest.
            c.Fill(Grow(RoundBox(g.P(32, 34), Vec2(g.S(5), g.S(6)), g.S(2)), g.S(1.2f)), kInk);
            c.Fill(RoundBox(g.P(32, 34), Vec2(g.S(5), g.S(6)), g.S(2)), Rgb(255, 230, 120));
            c.Fill(Circle(g.P(32, 33), g.S(1.6f)), kInk);
            break;
        }
        // Index 6 and any value outside 1 to 5 draw the barrier.
        default: {  // barriers: a striped board on legs
            Sdf legs = Union(Segment(g.P(18, 36), g.P(14, 58), g.S(3)), Segment(g.P(46, 36), g.P(50, 58), g.S(3)));
            Inked(c, g, legs, Solid(Rgb(150, 156, 170)));
            Sdf board = RoundBox(g.P(32, 28), Vec2(g.S(27), g.S(10)), g.S(3));
            Grid gg = g;
            Inked(c, g, board, [gg](Vec2 p) {
                // x + y is constant along a diagonal, so the bands slant at 45 degrees. At 64
                // pixels the point (20, 25) gives 45 / 9 = 5, an odd band, which is white.
                int band = static_cast<int>(std::floor((p.x + p.y) / gg.S(9)));
                return (band & 1) ? Rgb(255, 255, 255) : Rgb(236, 40, 40);
            });
            c.Fill(RoundBox(g.P(32, 22), Vec2(g.S(25), g.S(3)), g.S(2)), Color(1, 1, 1, 0.25f));
            break;
        }
    }
}

}  // namespace

Image DrawCoin(int size) {
    SdfCanvas c(size, size);
    PaintCoin(c, Grid{size / 64.0f});
    return c.ToImage();
}

Image DrawGem(int size) {
    SdfCanvas c(size, size);
    PaintGem(c, Grid{size / 64.0f});
    return c.ToImage();
}

Image DrawAttributeBackground(int size, bool highlighted) {
    SdfCanvas c(size, size);
    // The divisor has to be a float: 96 / 64.0f is 1.5, while integer division would give 1 and
    // lay the badge out for 64 pixels.
    Grid g{size / 64.0f};
    Sdf box = RoundBox(g.P(32, 32), Vec2(g.S(30), g.S(30)), g.S(13));
    Color top = highlighted ? Rgb(255, 206, 80) : Rgb(86, 160, 240);
    Color bottom = highlighted ? Rgb(240, 120, 24) : Rgb(36, 84, 176);
    c.Fill(box, Rgb(255, 255, 255, 230));
    // Shrinking the box by 2.5 units leaves the near-white fill beneath visible as a rim, 3.75
    // pixels wide at size 96.
    c.Fill(Grow(box, -g.S(2.5f)), Linear(g.P(32, 2), top, g.P(32, 62), bottom));
    // The gloss is clipped to the box shrunk by 4, so it stays 1.5 units inside the coloured face
    // and off the rim.
    c.Fill(Intersect(Grow(box, -g.S(4)), RoundBox(g.P(32, 14), Vec2(g.S(30), g.S(12)), g.S(10))), Color(1, 1, 1, 0.2f));
    return c.ToImage();
}

Image DrawAttributeIcon(int index, int size) {
    SdfCanvas c(size, size);
    PaintAttributeIcon(c, Grid{size / 64.0f}, index);
    return c.ToImage();
}

Image DrawMissionIcon(int index, int size) {
    SdfCanvas c(size, size);
    PaintMissionIcon(c, Grid{size / 64.0f}, index);
    return c.ToImage();
}

Image DrawKillCount(int count, int width, int height) {
    SdfCanvas c(width, height);
    const Font& font = *Font::DefaultBold();
    // Appended rather than "x" + ...: GCC 12 warns falsely about that form at -O2.
    std::string text = "x";
    text += std::to_string(count);
    const float size = height * 0.72f;
    CoverageMask glyphs = TextMask(font, text, size, width, height);
    // The outline grows with the height, about 3.6 pixels at 64, and stays at 2 pixels for images
    // 36 pixels high or lower.
    const float ink = std::max(2.0f, height / 18.0f);
    CoverageMask outline = Dilate(glyphs, ink);
    CoverageMask shadow(width, height);
    const int drop = static_cast<int>(std::lround(ink));
    // The shadow is the outline moved down by drop rows, 4 at height 64. Starting at drop keeps y
    // - drop from going negative, and the rows above it stay empty.
    for (int y = drop; y < height; ++y)
        for (int x = 0; x < width; ++x) shadow.at(x, y) = outline.at(x, y - drop);
    c.FillMask(shadow, Solid(Rgb(0, 0, 0, 110)));
    // The dilated mask includes the glyphs themselves, so it has to be painted before them or it
    // would cover the figures.
    c.FillMask(outline, Solid(Rgb(110, 30, 0)));
    const float h = static_cast<float>(height);
    c.FillMask(glyphs, Linear(Vec2(0, h * 0.2f), Rgb(255, 252, 170), Vec2(0, h * 0.8f), Rgb(255, 160, 16)));
    return c.ToImage();
}

}  // namespace kr::atlas
