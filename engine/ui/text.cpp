/*
 * Draws a string with a font and converts its settings to and from the names used in templates.
 * Draw scales the canvas-unit sizes and hands one filled-in TextDraw to the 2D renderer. The font
 * is picked by name or set directly, and falls back to the default face when first needed.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"
#include "engine/render/asset_path.h"
#include "engine/render/ui2d/ui2d.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(Text);

namespace {

// These tables are indexed by enum value, so their order must follow the enums.
constexpr const char* kV[] = {"Upper", "Middle", "Lower"};
constexpr const char* kH[] = {"Left", "Center", "Right"};
constexpr const char* kEffects[] = {"None", "Outline", "Shadow"};

}  // namespace

std::string AlignmentName(TextAlignH h, TextAlignV v) {
    return std::string(kV[static_cast<int>(v)]) + kH[static_cast<int>(h)];
}

// Writes h and v only on a match, so an unknown name leaves the current alignment in place.
bool ParseAlignment(const std::string& name, TextAlignH& h, TextAlignV& v) {
    for (int vi = 0; vi < 3; ++vi)
        for (int hi = 0; hi < 3; ++hi)
            if (name == std::string(kV[vi]) + kH[hi]) {
                h = static_cast<TextAlignH>(hi);
                v = static_cast<TextAlignV>(vi);
                return true;
            }
    return false;
}

// Fills mFont on first use, which is why the member is mutable; a null passed to setFont also ends
// up as the default face here.
const FontPtr& Text::font() const {
    if (!mFont) mFont = Font::Default();
    return mFont;
}

void Text::SetFontName(const std::string& name) {
    mFontName = name;
    if (name.empty() || name == "regular") mFont = Font::Default();
    else if (name == "bold") mFont = Font::DefaultBold();
    else mFont = Font::Load(ResolveAssetPath(name));
}

Vec2 Text::PreferredSize() const { return font()->Measure(text, fontSize); }

void Text::Draw(UiDrawContext& ctx, const UiRect& r) {
    if (text.empty()) return;
    const Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0.0f) return;
    const UiDrawRect d = ToDrawRect(r, ctx.screenHeight);
    ui2d::TextDraw draw;
    draw.font = font().get();
    draw.text = text;
    draw.rect = {d.x, d.y, d.w, d.h};
    // Scales by the vertical unit: fontSize 36 at unitScale.y 0.5 draws at 18.
    draw.size = fontSize * ctx.unitScale.y;
    draw.color = c;
    draw.alignH = alignH;
    draw.alignV = alignV;
    draw.effect = effect;
    draw.effectColor = effectColor;
    draw.effectDistance = effectDistance * ctx.unitScale;
    ctx.ui->DrawText(draw);
}

void Text::VisitFields(FieldVisitor& f) {
    Graphic::VisitFields(f);
    f.Field("text", text);
    std::string fontName = mFontName;
    f.Field("font", fontName);
    // Reloads only when the visitor changed the name. Visiting without a change therefore keeps a
    // font given through setFont, which does not alter mFontName.
    if (fontName != mFontName) SetFontName(fontName);
    f.Field("fontSize", fontSize);
    std::string align = AlignmentName(alignH, alignV);
    f.Field("alignment", align);
    // The name passed in is a valid one, so this fails only if the visitor replaced it.
    if (!ParseAlignment(align, alignH, alignV)) Log::Error("Text.alignment: unknown value \"{}\"", align);
    std::string fx = kEffects[static_cast<int>(effect)];
    f.Field("effect", fx);
    bool known = false;
    for (int i = 0; i < 3; ++i)
        if (fx == kEffects[i]) {
            effect = static_cast<TextEffect>(i);
            known = true;
        }
    if (!known) Log::Error("Text.effect: unknown value \"{}\"", fx);
    f.Field("effectColor", effectColor);
    f.Field("effectDistance", effectDistance);
}

}  // namespace kr::ui
