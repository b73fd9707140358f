#pragma once
// TouchScripts: a touch area with a press mark (its child named "selected", which grows to
// pressedScale while pressed). The owner polls TestTouch() once per frame: the first polled
// frame of a press reports it (_onPointerUp with true), every polled frame while pressed
// runs _onPointerDown, and the frame after the release reports the release (_onPointerUp
// with false).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace kr::ui {
class Image;
}

namespace kr {

class TouchScripts final : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
    KR_COMPONENT(TouchScripts)

public:
    static inline Vec3 releasedScale{1, 1, 1};
    static inline Vec3 pressedScale{1.3f, 1.3f, 1.3f};

    Handle<ui::Image> spriteTarget;  // the press mark; may be none
    bool isClick = false;
    bool needAutoClose = false;
    bool isHasDo = false;
    std::function<void(TouchScripts*)> _onPointerDown;
    std::function<void(TouchScripts*, bool)> _onPointerUp;
    float presstime = 0.0f;

    TouchScripts() = default;
    TouchScripts(const TouchScripts& o) : Component(o), mEnablePressScale(o.mEnablePressScale) {}

    void SignEvent(std::function<void(TouchScripts*)> onPointerDown, std::function<void(TouchScripts*, bool)> onPointerUp);
    bool TestTouch();
    void ShowPressed(bool pressed);
    void ReleaseTouch();
    bool EnablePressScale() const { return mEnablePressScale; }
    void SetEnablePressScale(bool enable);
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Reset() { ReleaseTouch(); }
    void ResetPressTime() { presstime = 0.0f; }

    void Start() override;
    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void VisitFields(FieldVisitor& f) override { f.Field("enablePressScale", mEnablePressScale); }

private:
    bool mEnablePressScale = true;
};

}  // namespace kr
