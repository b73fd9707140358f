#pragma once
// TouchScript: a hold detector. While the pointer is down on the element its owner's
// OnUpdate (called once per frame) adds the frame time to inputTime and calls the handler.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace kr {

class TouchScript final : public Component,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler,
                          public ui::IPointerExitHandler {
    KR_COMPONENT(TouchScript)

public:
    bool isDownAndEnter = false;
    std::function<void(TouchScript*)> touchEvent;
    float inputTime = 0.0f;

    TouchScript() = default;
    // A copy starts released, with no handler.
    TouchScript(const TouchScript& o) : Component(o) {}

    void InitTouchScript(std::function<void(TouchScript*)> handler) { touchEvent = std::move(handler); }
    void OnUpdate();
    float InputTime() const { return inputTime; }
    void SetIsDownAndEnterBool(bool value) { isDownAndEnter = value; }

    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerExit(const ui::PointerEventData& e) override;
};

}  // namespace kr
