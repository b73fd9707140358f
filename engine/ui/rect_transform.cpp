#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(RectTransform);

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // With the pivot at p the box moves by the pivot's share of the margins.
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
}

void RectTransform::SetSize(Vec2 size) {
    if (!mLaidOut) {
        // Unknown parent size: right for pinned widgets, the best guess for stretched ones.
        sizeDelta = size;
        return;
    }
    // rect() is anchor-box size + sizeDelta; keep the anchor box, change the delta.
    const Vec2 box = mRect.size() - sizeDelta;
    sizeDelta = size - box;
    mRect.w = size.x;
    mRect.h = size.y;
}

Canvas* RectTransform::canvas() const { return static_cast<Canvas*>(Object::Resolve(mCanvas)); }

void RectTransform::Layout(const UiRect& parent, const UiMapping& parentToScreen, ObjectId canvasId) {
    const Vec2 aMin = parent.min() + anchorMin * parent.size();
    const Vec2 aMax = parent.min() + anchorMax * parent.size();
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
    mRect = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
    // Own scale about the pivot point, then the parent's mapping.
    const Vec3& s = transform()->localScale();
    const UiMapping own{{s.x, s.y}, pivotPoint - pivotPoint * Vec2(s.x, s.y)};
    mChildToScreen = own.Then(parentToScreen);
    mScreenRect = mChildToScreen.Apply(mRect);
    mCanvas = canvasId;
    mLaidOut = true;
}

void RectTransform::VisitFields(FieldVisitor& f) {
    f.Field("anchorMin", anchorMin);
    f.Field("anchorMax", anchorMax);
    f.Field("pivot", pivot);
    f.Field("sizeDelta", sizeDelta);
    f.Field("anchoredPosition", anchoredPosition);
}

RectTransform* EnsureRectTransform(GameObject* g) {
    if (!g) return nullptr;
    if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return g->AddComponent<RectTransform>();
}

}  // namespace kr::ui
