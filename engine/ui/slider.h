#pragma once
// Slider: a value between minValue and maxValue set by pressing and dragging along it. It
// sizes its fill (fillRect's anchorMax follows the value along the direction) and places its
// handle (handleRect's anchors sit at the value), and runs onValueChanged when the value
// changes. The pointer maps to a value across the slider's own rectangle.
//
// Template JSON: {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
//   "wholeNumbers": false, "direction": "LeftToRight", "interactable": true,
//   "fillRect": {"ref": "Fill Area/Fill"}, "handleRect": {"ref": "Handle Slide Area/Handle"}}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace kr::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
    KR_COMPONENT(Slider)

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float value() const { return mValue; }
    // Clamped (and rounded with wholeNumbers); listeners run when it changes.
    void SetValue(float v);
    // Sets without running listeners.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    using Listener = std::function<void(float)>;
    void AddOnValueChanged(Listener fn) { mOnChanged.push_back(std::move(fn)); }
    void RemoveAllOnValueChanged() { mOnChanged.clear(); }

    // The value a screen point stands for (uses the last layout).
    float ValueAtScreen(Vec2 screen) const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Start() override { UpdateVisuals(); }
    void VisitFields(FieldVisitor& f) override;

private:
    float Clean(float v) const;
    void UpdateVisuals();
    float mValue = 0.0f;
    std::vector<Listener> mOnChanged;
};

const char* ToString(SliderDirection d);

}  // namespace kr::ui
