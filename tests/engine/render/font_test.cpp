/*
 * Tests the font from baked atlas to placed glyphs, using the shared default fonts. Measuring,
 * kerning and line width are checked against each other rather than against fixed pixel sizes, so
 * the expectations follow the font's own metrics. Layout is compared with its own left and top
 * result, and wrapping with the measured width. Decoding of UTF-8 and the behaviour of a font that
 * failed to load are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace kr {
namespace {

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A font
// that failed to load is therefore reported, and the calling test still runs on.
const Font& F() {
    const auto& f = Font::Default();
    EXPECT_TRUE(f->valid());
    return *f;
}

TEST(Font, BakesAGlyphAtlas) {
    const Font& f = F();
    ASSERT_TRUE(f.texture());
    EXPECT_GE(f.texture()->width(), 256);
    EXPECT_TRUE(f.hasGlyph('A'));
    EXPECT_TRUE(f.hasGlyph(0xE9));  // é
    EXPECT_GT(f.ascent(24), 0.0f);
    EXPECT_LT(f.descent(24), 0.0f);
    EXPECT_GE(f.lineHeight(24), f.ascent(24) - f.descent(24));
    // Some glyph pixels are opaque, the corner of the page is empty.
    const auto& px = f.texture()->pixels();
    // A pixel takes four bytes with alpha last, so index 3 is the alpha of the first pixel and the
    // loop below steps from one alpha to the next.
    EXPECT_EQ(px[3], 0);
    bool any = false;
    for (size_t i = 3; i < px.size() && !any; i += 4) any = px[i] > 200;
    EXPECT_TRUE(any);
}

TEST(Font, WidthGrowsWithEveryCharacter) {
    const Font& f = F();
    const std::string text = "Kickrider 1st LAP! WAVE";
    float last = 0.0f;
    for (size_t n = 1; n <= text.size(); ++n) {
        const float w = f.Measure(text.substr(0, n), 32).x;
        // Strictly greater, so spaces must add width too and no kerning pair may take away as much
        // as the new character's advance adds.
        EXPECT_GT(w, last) << text.substr(0, n);
        last = w;
    }
}

TEST(Font, MeasureScalesWithSize) {
    const Font& f = F();
    const Vec2 a = f.Measure("Coins 1234", 20);
    const Vec2 b = f.Measure("Coins 1234", 40);
    EXPECT_NEAR(b.x, 2 * a.x, 0.01f);
    EXPECT_NEAR(b.y, 2 * a.y, 0.01f);
    EXPECT_NEAR(a.y, f.lineHeight(20), 1e-4f);
}

TEST(Font, LinesBreakOnlyAtNewline) {
    const Font& f = F();
    const Vec2 one = f.Measure("short", 24);
    const Vec2 two = f.Measure("short\na much longer line", 24);
    // The empty middle line still takes a full line height, giving three. Empty text is different:
    // it measures zero high, not one line.
    const Vec2 three = f.Measure("a\n\nb", 24);
    EXPECT_NEAR(two.y, 2 * one.y, 1e-3f);
    EXPECT_NEAR(two.x, f.LineWidth("a much longer line", 24), 1e-3f);
    EXPECT_NEAR(three.y, 3 * f.lineHeight(24), 1e-3f);
    EXPECT_EQ(f.Measure("", 24), Vec2(0, 0));
}

TEST(Font, KerningIsAppliedWhereTheFontHasIt) {
    const Font& f = F();
    // DejaVu kerns "AV"; the pair is narrower than its two advances.
    const float pair = f.LineWidth("AV", 48);
    EXPECT_LT(f.kerning('A', 'V', 48), 0.0f);
    EXPECT_NEAR(pair, f.advance('A', 48) + f.advance('V', 48) + f.kerning('A', 'V', 48), 1e-3f);
}

struct AlignCase {
    TextAlignH h;
    TextAlignV v;
    float dx;  // offset from left/top as a fraction of the spare width/height
    float dy;
};

class FontAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(FontAlign, OffsetsByTheSpareSpace) {
    const Font& f = F();
    const AlignCase& c = GetParam();
    const TextBox box{100, 50, 400, 200};
    const std::string text = "Hello\nrider";
    std::vector<GlyphQuad> base, aligned;
    f.Layout(text, 30, box, TextAlignH::Left, TextAlignV::Top, base);
    f.Layout(text, 30, box, c.h, c.v, aligned);
    ASSERT_EQ(base.size(), aligned.size());
    // Five letters on each line; the newline produces no quad. The index test i < 5 in the loop
    // relies on this count and on quads coming out in text order.
    ASSERT_EQ(base.size(), 10u);
    const Vec2 size = f.Measure(text, 30);
    // Vertical space is shared by the whole text block, so both lines move down by the same
    // amount, unlike the horizontal shift.
    const float spareY = box.h - size.y;
    for (size_t i = 0; i < base.size(); ++i) {
        // Each line is aligned on its own width.
        const float lineW = f.LineWidth(i < 5 ? "Hello" : "rider", 30);
        EXPECT_NEAR(aligned[i].x0 - base[i].x0, c.dx * (box.w - lineW), 1e-3f) << i;
        EXPECT_NEAR(aligned[i].y0 - base[i].y0, c.dy * spareY, 1e-3f) << i;
    }
    // Left/top text starts inside the box.
    EXPECT_GE(base[0].x0, box.x - 1.0f);
    EXPECT_GE(base[0].y0, box.y);
}

INSTANTIATE_TEST_SUITE_P(Table, FontAlign,
                         ::testing::Values(AlignCase{TextAlignH::Left, TextAlignV::Top, 0, 0},
                                           AlignCase{TextAlignH::Center, TextAlignV::Top, 0.5f, 0},
                                           AlignCase{TextAlignH::Right, TextAlignV::Top, 1, 0},
                                           AlignCase{TextAlignH::Left, TextAlignV::Middle, 0, 0.5f},
                                           AlignCase{TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
                                           AlignCase{TextAlignH::Right, TextAlignV::Bottom, 1, 1}));

TEST(Font, MissingGlyphFallsBackToQuestionMark) {
    const Font& f = F();
    EXPECT_FALSE(f.hasGlyph(0x4E2D));
    // The three bytes encode the single code point 0x4E2D, so exactly one question mark's advance
    // is expected, not three.
    EXPECT_NEAR(f.LineWidth("\xE4\xB8\xAD", 24), f.advance('?', 24), 1e-4f);
}

TEST(Font, MissingFileLogsItsPathAndDrawsNothing) {
    LogCapture log;
    auto f = Font::Load("/nonexistent/fonts/Nope.ttf");
    // A failed load still returns an object that can be called: it measures as zero and adds no
    // quads, so callers need no null check.
    EXPECT_FALSE(f->valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fonts/Nope.ttf"));
    EXPECT_EQ(f->Measure("abc", 20), Vec2(0, 0));
    std::vector<GlyphQuad> q;
    f->Layout("abc", 20, {0, 0, 100, 100}, TextAlignH::Left, TextAlignV::Top, q);
    EXPECT_TRUE(q.empty());
}

TEST(Utf8, DecodesAndRejectsBadBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expect;
    };
    const std::vector<Case> cases = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xF0\x9F\x8F\x81", {0x1F3C1}},
        {"\xC3", {0xFFFD}},
        {"\xE2\x82", {0xFFFD}},
        {"\xFF" "a", {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint32_t> got;
        // NextCodepoint moves i forward itself, so the loop has no increment and would not end if
        // a bad byte were not consumed. A sequence cut short gives one 0xFFFD for all its bytes,
        // while 0xFF uses up only itself and leaves the following letter intact.
        for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expect);
    }
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(FontWrap, BreaksAtSpacesToFitTheWidth) {
    const Font& f = *Font::Default();
    const std::string text = "Watch a video to get more coins for your next race";
    for (float width : {120.0f, 200.0f, 320.0f, 2000.0f}) {
        SCOPED_TRACE(width);
        const std::string wrapped = f.Wrap(text, 20, width);
        // Same words in the same order.
        std::string joined = wrapped;
        // Each break takes the place of one space, so turning newlines back into spaces must
        // restore the text. A split word or a space left beside a break would make the strings
        // differ.
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_EQ(joined, text);
        EXPECT_LE(f.Measure(wrapped, 20).x, width);
        const size_t lines = std::count(wrapped.begin(), wrapped.end(), '\n') + 1;
        if (width >= 2000.0f) {
            EXPECT_EQ(lines, 1u);
        } else {
            EXPECT_GT(lines, 1u);
        }
    }
}

TEST(FontWrap, KeepsNewlinesAndOverlongWords) {
    const Font& f = *Font::Default();
    EXPECT_EQ(f.Wrap("a b\nc", 20, 1000), "a b\nc");
    // The first word is wider than 30 but is kept whole on its own line, so the wrapped width can
    // exceed the limit when one word does not fit.
    EXPECT_EQ(f.Wrap("Supercalifragilistic go", 20, 30), "Supercalifragilistic\ngo");
    EXPECT_EQ(f.Wrap("", 20, 100), "");
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST(FontShared, BakesEachPathOnce) {
    const auto& bold = Font::DefaultBold();
    ASSERT_TRUE(bold->valid());
    // Compares the handles, not the contents: asking again by the same path must return the font
    // already loaded, while regular and bold stay separate.
    EXPECT_EQ(Font::Shared(bold->path()), bold);
    EXPECT_NE(bold, Font::Default());
    // Bold glyphs are wider than regular ones.
    EXPECT_GT(bold->LineWidth("KICKRIDER", 32), Font::Default()->LineWidth("KICKRIDER", 32));
}

}  // namespace
}  // namespace kr
