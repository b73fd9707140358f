/*
 * Bakes a fixed set of characters from a TrueType file into one atlas texture at a single pixel
 * height, then measures, wraps and lays out UTF-8 text at other sizes by scaling those baked
 * numbers. Load fills the glyph table, metrics and texture; Shared keeps one font per path.
 * Measure, Wrap and Layout split text through ForEachLine and size lines with LineWidth. Layout
 * repeats LineWidth's steps when placing quads, so the two must change together.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/log.h"

namespace kr {

namespace {
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasWidth = 1024;
constexpr uint32_t kFallback = '?';

struct Range {
    int first;
    int count;
};
// Printable ASCII, Latin-1, and the few symbols the screens use.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {8226, 1}, {8230, 1}, {8364, 1}, {8594, 1}};
}  // namespace

// stbtt_fontinfo points into the bytes given to stbtt_InitFont, so mTtf must not change or go away
// while this is in use.
struct Font::FaceInfo {
    stbtt_fontinfo info{};
    mutable std::unordered_map<uint64_t, float> kernCache;
};

Font::~Font() = default;

// Decodes the UTF-8 sequence at i, which must be below s.size(), and moves i past it. Malformed
// input yields 0xFFFD and still advances i, so callers' loops end. Bytes E2 82 AC give 2, then
// 0x82, then 0x20AC, which is 8364.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return 0xFFFD; }
    if (i + extra >= s.size()) { i = s.size(); return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        // i stops on the byte that broke the sequence, so it is decoded next as a start of its
        // own.
        if ((cc & 0xC0) != 0x80) { i += k; return 0xFFFD; }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Does not return null: when the file fails to open or parse, the caller gets a font without
// glyphs that measures as zero and lays out nothing. mValid is set only at the end.
std::shared_ptr<Font> Font::Load(const std::string& path, float bakePixelHeight) {
    std::shared_ptr<Font> font(new Font());
    font->mPath = path;
    font->mBakeSize = bakePixelHeight;
    font->mTexture = Texture::White();

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("font '{}': file cannot be opened; text in this font is not drawn", path);
        return font;
    }
    font->mTtf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->mFace = std::make_unique<FaceInfo>();
    stbtt_fontinfo& info = font->mFace->info;
    const unsigned char* data = font->mTtf.data();
    if (font->mTtf.size() < 12 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("font '{}': not a TrueType font; text in this font is not drawn", path);
        return font;
    }

    // Font units to pixels. stb picks the scale so that ascent minus descent equals the bake
    // height: with ascent 1500 and descent -500, 40 px gives 0.02, hence 30, -10 and a line height
    // of 40 plus the scaled gap.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->mAscent = ascent * scale;
    font->mDescent = descent * scale;
    font->mLineHeight = (ascent - descent + gap) * scale;
    font->mKernScale = scale;

    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) packed.emplace_back(r.count);
    for (size_t k = 0; k < std::size(kRanges); ++k) {
        stbtt_pack_range pr{};
        pr.font_size = bakePixelHeight;
        pr.first_unicode_codepoint_in_range = kRanges[k].first;
        pr.num_chars = kRanges[k].count;
        pr.chardata_for_range = packed[k].data();
        ranges.push_back(pr);
    }

    // Grow the page until every glyph fits.
    std::vector<unsigned char> alpha;
    int height = 256;
    for (;; height *= 2) {
        alpha.assign(static_cast<size_t>(kAtlasWidth) * height, 0);
        stbtt_pack_context pc;
        // Wide padding keeps glyphs apart in the smaller mip levels of small text.
        if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasWidth, height, 0, 4, nullptr)) break;
        const int ok = stbtt_PackFontRanges(&pc, data, 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (ok) break;
        if (height >= 4096) {
            Log::Error("font '{}': glyphs at {} px do not fit in a {}x4096 atlas", path, bakePixelHeight, kAtlasWidth);
            break;
        }
    }

    for (size_t k = 0; k < std::size(kRanges); ++k) {
        for (int c = 0; c < kRanges[k].count; ++c) {
            const uint32_t cp = static_cast<uint32_t>(kRanges[k].first + c);
            // Glyph index 0 means the font lacks the character; leaving it out lets find() fall
            // back to '?'. Space is kept regardless, so it does not turn into a question mark.
            if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
            const stbtt_packedchar& pcd = packed[k][c];
            font->mGlyphs[cp] = Glyph{float(pcd.x0), float(pcd.y0), float(pcd.x1), float(pcd.y1),
                                      pcd.xoff, pcd.yoff, pcd.xoff2, pcd.yoff2, pcd.xadvance};
        }
    }

    // Colour is white everywhere and coverage sits in alpha alone, so linear filtering and mipmaps
    // cannot mix dark edges into the text.
    Image img = Image::Filled(kAtlasWidth, height, 255, 255, 255, 0);
    for (size_t i = 0; i < alpha.size(); ++i) img.pixels[i * 4 + 3] = alpha[i];
    font->mTexture = Texture::FromImage("font:" + path, std::move(img));
    font->mTexture->filter = TextureFilter::Linear;
    font->mTexture->mipmaps = true;
    font->mValid = true;
    return font;
}

// Failed loads are kept too, so a bad path is reported once and not tried again.
std::shared_ptr<Font> Font::Shared(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> fonts;
    auto it = fonts.find(path);
    if (it != fonts.end()) return it->second;
    return fonts[path] = Load(path);
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> f = Shared(kDefaultFontPath);
    return f;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const std::shared_ptr<Font> f = Shared(kDefaultBoldFontPath);
    return f;
}

// Null only when '?' itself has no glyph, as in a font that failed to load.
const Font::Glyph* Font::find(uint32_t cp) const {
    auto it = mGlyphs.find(cp);
    if (it != mGlyphs.end()) return &it->second;
    it = mGlyphs.find(kFallback);
    return it != mGlyphs.end() ? &it->second : nullptr;
}

float Font::advance(uint32_t cp, float size) const {
    const Glyph* g = find(cp);
    return g ? g->advance * size / mBakeSize : 0.0f;
}

float Font::kerning(uint32_t left, uint32_t right, float size) const {
    // mFace is null when the file could not be opened, so this check must come before its use.
    if (!mValid) return 0.0f;
    const uint64_t key = (uint64_t(left) << 32) | right;
    auto& cache = mFace->kernCache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const int k = stbtt_GetCodepointKernAdvance(&mFace->info, static_cast<int>(left), static_cast<int>(right));
        it = cache.emplace(key, k * mKernScale).first;
    }
    // Cached at the bake size, so one entry serves all sizes: -2 px baked at 48 is -1 at 24.
    return it->second * size / mBakeSize;
}

float Font::LineWidth(std::string_view line, float size) const {
    float w = 0.0f;
    uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
        const uint32_t cp = NextCodepoint(line, i);
        if (cp == '\n') break;
        if (prev) w += kerning(prev, cp, size);
        w += advance(cp, size);
        prev = cp;
    }
    return w;
}

namespace {
// Calls fn once more than there are newlines: "a" followed by a newline gives "a" and then an
// empty line, and empty text gives one empty line.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            fn(text.substr(start));
            return;
        }
        fn(text.substr(start, end - start));
        start = end + 1;
    }
}
}  // namespace

// Greedy: words join the line until the whole candidate, kerning included, would pass maxWidth. A
// single word wider than that keeps a line of its own, unbroken. Newlines already in the text
// stay.
std::string Font::Wrap(std::string_view text, float size, float maxWidth) const {
    std::string out;
    bool firstLine = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!firstLine) out += '\n';
        firstLine = false;
        std::string current;
        size_t start = 0;
        while (start <= line.size()) {
            size_t end = line.find(' ', start);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view word = line.substr(start, end - start);
            const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            if (!current.empty() && LineWidth(candidate, size) > maxWidth) {
                out += current;
                out += '\n';
                current = std::string(word);
            } else {
                current = candidate;
            }
            start = end + 1;
        }
        out += current;
    });
    return out;
}

Vec2 Font::Measure(std::string_view text, float size) const {
    if (!mValid || text.empty()) return {0.0f, 0.0f};
    float width = 0.0f;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        width = std::max(width, LineWidth(line, size));
        ++lines;
    });
    return {width, lines * lineHeight(size)};
}

// Places the block vertically as a whole but each line horizontally on its own, and appends the
// quads to out. A 40 high block centred in a 100 high box starts 30 down; one taller than its box
// sticks out equally at top and bottom.
void Font::Layout(std::string_view text, float size, const TextBox& box, TextAlignH h, TextAlignV v,
                  std::vector<GlyphQuad>& out) const {
    if (!mValid || text.empty()) return;
    const Vec2 block = Measure(text, size);
    float top = box.y;
    if (v == TextAlignV::Middle) top = box.y + (box.h - block.y) * 0.5f;
    else if (v == TextAlignV::Bottom) top = box.y + box.h - block.y;

    const float scale = size / mBakeSize;
    const float tw = static_cast<float>(mTexture->width());
    const float th = static_cast<float>(mTexture->height());
    int lineIndex = 0;
    ForEachLine(text, [&](std::string_view line) {
        const float lw = LineWidth(line, size);
        float pen = box.x;
        if (h == TextAlignH::Center) pen = box.x + (box.w - lw) * 0.5f;
        else if (h == TextAlignH::Right) pen = box.x + box.w - lw;
        // Glyph offsets are measured from the baseline with y downwards, so the ascent moves from
        // the line's top to its baseline.
        const float baseline = top + lineIndex * lineHeight(size) + ascent(size);
        uint32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            const uint32_t cp = NextCodepoint(line, i);
            if (prev) pen += kerning(prev, cp, size);
            // Set even when no glyph is found, as LineWidth does, so the pen ends where the
            // alignment expected.
            prev = cp;
            const Glyph* g = find(cp);
            if (!g) continue;
            if (g->x1 > g->x0 && cp != ' ') {
                out.push_back({pen + g->xoff * scale, baseline + g->yoff * scale,
                               pen + g->xoff2 * scale, baseline + g->yoff2 * scale,
                               g->x0 / tw, g->y0 / th, g->x1 / tw, g->y1 / th});
            }
            pen += g->advance * scale;
        }
        ++lineIndex;
    });
}

}  // namespace kr
