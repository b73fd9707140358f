#pragma once
// Graphic: the base of everything the UI draws (Image, Text, the input field's caret, the
// translucent background). It carries a colour, whether it catches pointer hits
// (raycastTarget) and a tint that buttons use for their pressed and disabled looks (kept
// apart from the colour, which screens set).
//
// Drawing: the layout pass lists graphics depth-first from each canvas, parents before
// children and earlier siblings before later ones, so later siblings cover earlier ones.
// An object may carry several graphics; they draw in component order.
// A graphic's colour alpha does not change hit tests: a transparent raycast target still
// catches touches (an invisible touch catcher is an Image with alpha 0).
#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace kr::ui2d {
class Ui2D;
}

namespace kr::ui {

// What a graphic needs to draw itself.
struct UiDrawContext {
    ui2d::Ui2D* ui = nullptr;
    int screenHeight = 0;
    // Pixels per canvas unit, with every scale of the widget's ancestors and itself.
    Vec2 unitScale{1, 1};
    // Product of the CanvasGroup alphas above the widget (and on it).
    float groupAlpha = 1.0f;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour the graphic draws with: colour x tint, alpha also x group alpha.
    Color DrawColor(float groupAlpha) const;
    const Color& tint() const { return mTint; }
    void setTint(const Color& c) { mTint = c; }
    // Colour alpha only (fades use it).
    void SetAlpha(float a) { color.a = a; }
    float alpha() const { return color.a; }

    // Draws into screenRect (pixels, bottom-left origin).
    virtual void Draw(UiDrawContext& ctx, const UiRect& screenRect) = 0;
    // Whether a hit at screen point p counts (p is already inside the rect).
    virtual bool HitTest(Vec2 /*p*/, const UiRect& /*screenRect*/) const { return raycastTarget; }

    // Shared by every graphic's VisitFields: "color", "raycastTarget".
    void VisitFields(FieldVisitor& f) override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color mTint = Color::White();
};

// Screen pixels (bottom-left) to the 2D pass's rectangle (top-left, y down).
struct UiDrawRect {
    float x, y, w, h;
};
UiDrawRect ToDrawRect(const UiRect& screenRect, int screenHeight);

}  // namespace kr::ui
