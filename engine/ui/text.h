#pragma once
// Text: a UTF-8 string drawn in its RectTransform with a TrueType font. fontSize is in
// canvas units (scaled with the canvas). Lines break only at '\n'. An outline or a drop
// shadow keeps labels readable over the moving 3D view.
//
// Template JSON: {"type": "Text", "text": "GO!", "font": "bold", "fontSize": 36,
//   "color": "#ffffff", "alignment": "MiddleCenter", "effect": "Outline",
//   "effectColor": "#000000cc", "effectDistance": [2, 2], "raycastTarget": false}
// font: "" or "regular" is the default face, "bold" the bold one, anything else a .ttf
// path under assets/. alignment: Upper/Middle/Lower + Left/Center/Right ("UpperLeft", ...).
// effect: "None", "Outline" (effectDistance.x = thickness) or "Shadow" (effectDistance =
// offset, +y down), distances in canvas units.
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/ui2d/ui2d_types.h"
#include "engine/ui/graphic.h"

namespace kr::ui {

using TextEffect = ui2d::TextEffect;

class Text final : public Graphic {
    KR_COMPONENT(Text)

    std::string text;
    float fontSize = 24.0f;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color(0, 0, 0, 0.8f);
    Vec2 effectDistance{2.0f, 2.0f};

    Text() { raycastTarget = false; }

    const FontPtr& font() const;
    void setFont(FontPtr f) { mFont = std::move(f); }
    // "", "regular", "bold" or a .ttf path.
    void SetFontName(const std::string& name);
    const std::string& fontName() const { return mFontName; }
    // Size of the text in canvas units at fontSize.
    Vec2 PreferredSize() const;

    void Draw(UiDrawContext& ctx, const UiRect& screenRect) override;
    void VisitFields(FieldVisitor& f) override;

private:
    mutable FontPtr mFont;
    std::string mFontName;
};

// "MiddleCenter" and friends.
std::string AlignmentName(TextAlignH h, TextAlignV v);
bool ParseAlignment(const std::string& name, TextAlignH& h, TextAlignV& v);

}  // namespace kr::ui
