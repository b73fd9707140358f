/*
 * Turns pointer presses and drags into a number and shows that number through the anchors of a
 * fill and a handle. A pointer event goes through ValueAtScreen to SetValue, which stores the
 * cleaned value, moves the visuals and then tells the listeners. Loading a template stores the
 * value without touching the visuals, so Start places them.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(Slider);

namespace {
// Indexed by the enum's number both ways, so the order must match SliderDirection.
constexpr const char* kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

const char* ToString(SliderDirection d) { return kDirections[static_cast<int>(d)]; }

// Sorts the limits first, so a slider running from 10 down to 0 still clamps 12 to 10.
float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const { return minValue == maxValue ? 0.0f : InverseLerp(minValue, maxValue, mValue); }

void Slider::SetValueWithoutNotify(float v) {
    mValue = Clean(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float old = mValue;
    SetValueWithoutNotify(v);
    // Compares cleaned values: with wholeNumbers at 3, setting 3.2 gives 3 again and no listener
    // runs.
    if (mValue == old) return;
    // Iterates a copy, because a listener may add or clear listeners and so invalidate mOnChanged.
    const std::vector<Listener> listeners = mOnChanged;
    for (const Listener& fn : listeners)
        if (fn) fn(mValue);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // At t = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25. The other axis
        // keeps its anchors.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

float Slider::ValueAtScreen(Vec2 p) const {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return mValue;
    const UiRect& r = rt->screenRect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // With x = 100 and w = 200, a press at 150 gives 0.25: value 2.5 on a 0 to 10 slider, or 7.5
    // when reversed. An empty rectangle gives 0 instead of dividing by zero.
    float t = vertical ? (r.h > 0 ? (p.y - r.y) / r.h : 0.0f) : (r.w > 0 ? (p.x - r.x) / r.w : 0.0f);
    t = Clamp01(t);
    if (reversed) t = 1.0f - t;
    return Clean(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!interactable || !GroupsAllowInteraction(gameObject())) return;
    SetValue(ValueAtScreen(e.position));
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!interactable || !GroupsAllowInteraction(gameObject())) return;
    SetValue(ValueAtScreen(e.position));
}

void Slider::VisitFields(FieldVisitor& f) {
    // The limits and wholeNumbers come before the value because Clean uses them; a value of 50
    // read ahead of maxValue 100 would be cut to the default 1.
    f.Field("minValue", minValue);
    f.Field("maxValue", maxValue);
    f.Field("wholeNumbers", wholeNumbers);
    float v = mValue;
    f.Field("value", v);
    mValue = Clean(v);
    std::string dir = ToString(direction);
    f.Field("direction", dir);
    bool known = false;
    for (int i = 0; i < 4; ++i)
        if (dir == kDirections[i]) {
            direction = static_cast<SliderDirection>(i);
            known = true;
        }
    if (!known) Log::Error("Slider.direction: unknown value \"{}\"", dir);
    f.Field("interactable", interactable);
    f.Field("fillRect", fillRect);
    f.Field("handleRect", handleRect);
}

}  // namespace kr::ui
