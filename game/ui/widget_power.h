#pragma once
// WidgetPower: the floating number over a racer that was hit. It shows the negated power,
// starts at the racer's screen position as the race camera sees it, rises 100 units with a
// cubic ease-out over 1 second, holds for half a second and destroys itself.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace kr::ui {
class Text;
class RectTransform;
}  // namespace kr::ui

namespace kr {

class WidgetPower final : public Component {
    KR_COMPONENT(WidgetPower)

public:
    static constexpr float RISE = 100.0f;
    static constexpr float RISE_TIME = 1.0f;
    static constexpr float LIFE_TIME = 1.5f;

    Handle<ui::Text> txtPower;
    float currentTime = 0.0f;
    Handle<ui::RectTransform> _rectTransform;
    Handle<Transform> target;
    int32_t power = 0;
    Vec3 startPos{0, 0, 0};

    WidgetPower() = default;
    WidgetPower(const WidgetPower& o) : Component(o), txtPower(o.txtPower) {}

    void Setup(Transform* followed, int powerValue);
    // The rise after t seconds: 100 x ((t - 1)^3 + 1), held at 100 from 1 second on.
    static float RiseAt(float t);

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& f) override { f.Field("txtPower", txtPower); }
};

}  // namespace kr
