/*
 * Computes a graphic's final colour and converts its rectangle for drawing.
 */
#include "engine/ui/graphic.h"

namespace kr::ui {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * mTint.r, color.g * mTint.g, color.b * mTint.b, color.a * mTint.a * groupAlpha};
}

void Graphic::VisitFields(FieldVisitor& f) {
    f.Field("color", color);
    f.Field("raycastTarget", raycastTarget);
}

UiDrawRect ToDrawRect(const UiRect& r, int screenHeight) {
    // At screenHeight 720, y 628 and h 72 give a top of 20.
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.h), r.w, r.h};
}

}  // namespace kr::ui
