/*
 * Collects the draws made between Begin and End into one Frame and hands it to a backend. Each
 * draw notes the index count, appends its triangles, then passes that starting index to
 * AddTriangles, which batches them, and to Record, which describes the call. The clip and alpha
 * stacks store values already combined with the entries below, so reading the top is enough.
 */
#include "engine/render/ui2d/ui2d.h"

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/ui2d/gles3_backend.h"

namespace kr::ui2d {

Ui2D& Ui2D::Main() {
    static Ui2D instance;
    return instance;
}

void Ui2D::Begin(int width, int height, bool gpu) {
    mGpu = gpu;
    if (mInFrame) Log::Warn("Ui2D::Begin called twice without End; the earlier draws are dropped");
    mFrameInNull = false;
    mFrame.clear();
    mFrame.width = width;
    mFrame.height = height;
    // Entries left from an unbalanced push end here, so they can't affect the new frame. A clip or
    // alpha pushed before Begin is lost too.
    mClips.clear();
    mAlpha.clear();
    mInFrame = true;
}

void Ui2D::AddTriangles(const TexturePtr& texture, uint32_t firstIndex) {
    const uint32_t count = static_cast<uint32_t>(mFrame.geometry.indices.size()) - firstIndex;
    // A draw without triangles adds no batch, so its neighbours can still merge across it.
    if (count == 0) return;
    const bool clipped = !mClips.empty();
    const Rect clip = clipped ? mClips.back() : Rect{};
    if (!mFrame.batches.empty()) {
        Batch& last = mFrame.batches.back();
        // Only the last batch may grow, since joining an older one would change which draw covers
        // which. Textures A, A, B, A under one clip make three batches. The index check keeps a
        // batch one unbroken range.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += count;
            return;
        }
    }
    mFrame.batches.push_back({texture, clipped, clip, firstIndex, count});
}

// Must run after the geometry is appended, since the count is the growth since firstIndex. The
// returned reference lasts only until the next record is pushed, so callers fill in their extra
// fields at once.
DrawRecord& Ui2D::Record(DrawRecord::Kind kind, std::string label, const Rect& r, const Color& c, uint32_t firstIndex) {
    DrawRecord rec;
    rec.kind = kind;
    rec.label = std::move(label);
    rec.rect = r;
    rec.color = c;
    rec.clipped = !mClips.empty();
    if (rec.clipped) rec.clip = mClips.back();
    rec.firstIndex = firstIndex;
    rec.indexCount = static_cast<uint32_t>(mFrame.geometry.indices.size()) - firstIndex;
    mFrame.records.push_back(std::move(rec));
    return mFrame.records.back();
}

void Ui2D::DrawSprite(const SpriteDraw& d) {
    if (!mInFrame) {
        Log::Error("Ui2D::DrawSprite outside Begin/End is ignored");
        return;
    }
    const uint32_t first = static_cast<uint32_t>(mFrame.geometry.indices.size());
    if (alpha() < 1.0f) {
        SpriteDraw faded = d;
        faded.color.a *= alpha();
        BuildSpriteGeometry(faded, mFrame.geometry);
    } else {
        BuildSpriteGeometry(d, mFrame.geometry);
    }
    const TexturePtr& tex = d.sprite ? d.sprite->texture() : Texture::White();
    AddTriangles(tex, first);
    // The record keeps the caller's colour without the pushed alpha, and is made even when the
    // draw produced no triangles.
    DrawRecord& rec = Record(DrawRecord::Kind::Sprite, d.sprite ? d.sprite->name() : std::string(), d.rect, d.color, first);
    rec.type = d.type;
    rec.fillAmount = d.fillAmount;
}

void Ui2D::DrawRect(const Rect& r, const Color& c) {
    SpriteDraw d;
    d.rect = r;
    d.color = c;
    DrawSprite(d);
}

void Ui2D::DrawText(const TextDraw& d) {
    if (!mInFrame) {
        Log::Error("Ui2D::DrawText outside Begin/End is ignored");
        return;
    }
    const Font* font = d.font ? d.font : Font::Default().get();
    const uint32_t first = static_cast<uint32_t>(mFrame.geometry.indices.size());
    std::vector<GlyphQuad> glyphs;
    font->Layout(d.text, d.size, {d.rect.x, d.rect.y, d.rect.w, d.rect.h}, d.alignH, d.alignV, glyphs);

    // The layout is done once and its quads are repeated per offset; an outline costs nine quads
    // per glyph, eight behind and one face.
    const auto emit = [&](float dx, float dy, const Color& c) {
        for (const GlyphQuad& g : glyphs) {
            AppendQuad(mFrame.geometry, {g.x0 + dx, g.y0 + dy, g.x1 - g.x0, g.y1 - g.y0}, g.u0, g.v0, g.u1, g.v1, c);
        }
    };
    Color face = d.color;
    face.a *= alpha();
    Color effect = d.effectColor;
    // Multiplying by the face alpha makes the effect fade with the text: a face at 0.5 and an
    // effect at 0.8 give 0.4.
    effect.a *= face.a;
    if (d.effect == TextEffect::Outline) {
        // Eight offset copies behind the face read as an outline at UI sizes.
        const float t = d.effectDistance.x;
        // Scaling by about 1/sqrt(2) keeps diagonal copies as far out as straight ones: for t = 2,
        // 1.414 on each axis is a distance of 2.
        const float diag = t * 0.7071f;
        const Vec2 offsets[8] = {{-t, 0}, {t, 0}, {0, -t}, {0, t}, {-diag, -diag}, {diag, -diag}, {-diag, diag}, {diag, diag}};
        for (const Vec2& o : offsets) emit(o.x, o.y, effect);
    } else if (d.effect == TextEffect::Shadow) {
        emit(d.effectDistance.x, d.effectDistance.y, effect);
    }
    // The face goes last so that it covers the effect copies, which share its batch.
    emit(0, 0, face);

    AddTriangles(font->texture(), first);
    DrawRecord& rec = Record(DrawRecord::Kind::Text, d.text, d.rect, d.color, first);
    rec.effect = d.effect;
}

void Ui2D::PushClip(const Rect& r) {
    mClips.push_back(mClips.empty() ? r : mClips.back().intersect(r));
}

void Ui2D::PopClip() {
    if (mClips.empty()) {
        Log::Error("Ui2D::PopClip without a matching PushClip");
        return;
    }
    mClips.pop_back();
}

// The product is stored, so two pushes of 0.5 give 0.25 and a pop restores 0.5 without dividing.
void Ui2D::PushAlpha(float a) { mAlpha.push_back(alpha() * Clamp01(a)); }

void Ui2D::PopAlpha() {
    if (mAlpha.empty()) {
        Log::Error("Ui2D::PopAlpha without a matching PushAlpha");
        return;
    }
    mAlpha.pop_back();
}

void Ui2D::End() {
    if (!mInFrame) {
        Log::Error("Ui2D::End without Begin");
        return;
    }
    if (!mClips.empty()) Log::Warn("Ui2D::End with {} clip rectangles still pushed", mClips.size());
    mInFrame = false;
    if (mOverride) mOverride->Render(mFrame);
    else if (mGpu) Gles3Backend::Shared().Render(mFrame);
    else {
        // Take swaps buffers, leaving an older frame in mFrame, so the flag must then point
        // frame() at mNull.last. The other backends get a const frame, and mFrame stays current.
        mNull.Take(mFrame);
        mFrameInNull = true;
    }
}

}  // namespace kr::ui2d
