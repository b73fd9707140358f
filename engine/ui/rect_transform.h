#pragma once
// RectTransform: the layout rectangle of a UI object. It sits beside the object's Transform
// (which stays the hierarchy); a UI object is a GameObject with a RectTransform under a
// Canvas. Layout runs top-down from each canvas once per frame (UiSystem), so the computed
// rectangles are those of the last layout pass.
//
// Inside the parent's rectangle P (canvas units, +y up):
//   anchor box   A = [P.min + anchorMin * P.size, P.min + anchorMax * P.size]
//   size           = A.size + sizeDelta
//   pivot point    = A.min + A.size * pivot + anchoredPosition
//   rect           = the box of that size placed so that `pivot` (0..1 inside it) is the pivot point
// Equal anchors pin the widget to one point of the parent (sizeDelta is then its size);
// anchors apart stretch it with the parent (sizeDelta is then added to the stretch).
// The Transform's localScale (x, y) scales the widget and its children about the pivot
// point (open/close and press motions use it); the Transform's position and rotation are
// not used by UI layout.
//
// Template JSON: {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
//                 "pivot": [0, 1], "sizeDelta": [200, 60], "anchoredPosition": [20, -20]}
#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace kr::ui {

class Canvas;

class RectTransform final : public Component {
    KR_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};

    // Pins to one anchor point (anchorMin = anchorMax = a).
    void SetAnchor(Vec2 a) { anchorMin = anchorMax = a; }
    // Fills the parent, with margins inset from each edge (canvas units).
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    // Makes the computed size w x h whatever the anchors are (keeps them).
    void SetSize(Vec2 size);

    // Results of the last layout. rect(): in the parent's layout space, which is canvas units
    // while no ancestor is scaled. screenRect(): screen pixels (bottom-left origin), with
    // every scale applied. laidOut(): false until the first layout pass reached it.
    const UiRect& rect() const { return mRect; }
    const UiRect& screenRect() const { return mScreenRect; }
    // Maps this widget's layout space (where rect() and its children's rects live) to pixels.
    const UiMapping& toScreen() const { return mChildToScreen; }
    bool laidOut() const { return mLaidOut; }
    // The canvas that laid it out last, or null.
    Canvas* canvas() const;

    // Screen pixels to this widget's own layout space (the space of its children's rects).
    Vec2 ScreenToLocal(Vec2 screen) const { return mChildToScreen.Inverse(screen); }
    // Screen pixels to the anchoredPosition a child pinned at anchor (0, 0) needs for its
    // pivot to land there.
    Vec2 ScreenToChildAnchored(Vec2 screen) const { return ScreenToLocal(screen) - mRect.min(); }

    // Lays out this widget inside parentRect (the parent's rect, in the parent's layout
    // space, mapped to pixels by parentToScreen). Used by the layout pass.
    void Layout(const UiRect& parentRect, const UiMapping& parentToScreen, ObjectId canvas);

    void VisitFields(FieldVisitor& f) override;

private:
    UiRect mRect;
    UiRect mScreenRect;
    UiMapping mChildToScreen;
    ObjectId mCanvas;
    bool mLaidOut = false;
};

// The RectTransform of an object, added when missing (for widgets made by code).
RectTransform* EnsureRectTransform(GameObject* g);

}  // namespace kr::ui
