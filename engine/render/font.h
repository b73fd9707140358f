#pragma once
// Font: a TrueType face baked once into a glyph atlas, drawn at any pixel size.
//
// Glyphs are baked at one size (48 px by default) into a mipmapped alpha texture and scaled
// when drawn. Layout works in screen pixels with y growing downwards: a box's top-left is
// (x, y) and each line's baseline sits ascent below the line's top. Lines break only at '\n'.
// Text is UTF-8; characters the font has no glyph for are drawn as '?'.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace kr {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// One glyph placed on screen: pixel corners and texture coordinates.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct TextBox {
    float x = 0, y = 0, w = 0, h = 0;
};

class Font {
public:
    // Bakes a TrueType file. A missing or unreadable file logs an error naming it and gives a
    // font that lays out nothing (measures as zero).
    static std::shared_ptr<Font> Load(const std::string& path, float bakePixelHeight = 48.0f);
    // One baked font per path for the whole run: baking takes a while, so UI code that picks a
    // face by name should come here rather than to Load.
    static std::shared_ptr<Font> Shared(const std::string& path);
    // The game's faces, loaded on first use.
    static const std::shared_ptr<Font>& Default();
    static const std::shared_ptr<Font>& DefaultBold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return mValid; }
    const std::string& path() const { return mPath; }
    const TexturePtr& texture() const { return mTexture; }

    // Metrics for text drawn `size` pixels tall (ascent minus descent).
    float ascent(float size) const { return mAscent * size / mBakeSize; }
    float descent(float size) const { return mDescent * size / mBakeSize; }  // negative
    float lineHeight(float size) const { return mLineHeight * size / mBakeSize; }
    float advance(uint32_t codepoint, float size) const;
    float kerning(uint32_t left, uint32_t right, float size) const;
    bool hasGlyph(uint32_t codepoint) const { return mGlyphs.count(codepoint) != 0; }

    // Width of the widest line and height of all lines.
    Vec2 Measure(std::string_view text, float size) const;
    float LineWidth(std::string_view line, float size) const;

    // Breaks text at spaces so no line is wider than maxWidth (a single word wider than that
    // keeps its own line). Existing '\n' are kept. For labels that must fit a box.
    std::string Wrap(std::string_view text, float size, float maxWidth) const;

    // Places the glyphs of text inside box with the given alignment; appends to out.
    void Layout(std::string_view text, float size, const TextBox& box, TextAlignH h, TextAlignV v,
                std::vector<GlyphQuad>& out) const;

private:
    Font() = default;
    struct Glyph {
        float x0, y0, x1, y1;      // atlas pixels
        float xoff, yoff, xoff2, yoff2;  // relative to pen on the baseline, bake pixels
        float advance;
    };
    const Glyph* find(uint32_t codepoint) const;

    std::string mPath;
    bool mValid = false;
    float mBakeSize = 48.0f;
    float mAscent = 0, mDescent = 0, mLineHeight = 0;
    float mKernScale = 0;
    std::vector<unsigned char> mTtf;
    struct FaceInfo;
    std::unique_ptr<FaceInfo> mFace;
    std::unordered_map<uint32_t, Glyph> mGlyphs;
    TexturePtr mTexture;
};

using FontPtr = std::shared_ptr<Font>;

// Decodes one UTF-8 code point starting at text[i] and advances i. Bad bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace kr
