#pragma once
// UIPressMotion: a button shrinks to pressedScale while pressed and rewinds to its own scale
// on release, on unscaled time. When a release that counts as a click (lifted over it) has
// finished rewinding, the rewind-end listeners run with the motion's name. The default name
// is "press_" + the object's name (e.g. "press_btnContinue"), so a listener can tell the
// button from the second "_"-separated piece. A release off the button rewinds silently, and
// a button (or group) that is not interactable does not move.
//
// Template JSON:
//   {"type": "UIPressMotion", "motionName": "", "pressedScale": [0.9, 0.9, 1],
//    "pressDuration": 0.08, "releaseDuration": 0.12}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace kr::ui {

class UIPressMotion final : public Component, public IPointerDownHandler, public IPointerUpHandler {
    KR_COMPONENT(UIPressMotion)

    std::string motionName;
    Vec3 pressedScale{0.9f, 0.9f, 1.0f};
    float pressDuration = 0.08f;
    float releaseDuration = 0.12f;

    // "press_<object name>" unless motionName is set.
    std::string name() const;
    using RewindListener = std::function<void(const std::string& motionName)>;
    void AddRewindEndListener(RewindListener fn) { mListeners.push_back(std::move(fn)); }
    void RemoveAllRewindEndListeners() { mListeners.clear(); }

    // What a press and release do, for code and tests that act without a pointer.
    void Press();
    void Release(bool notify);
    bool isPressed() const { return mPressed; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void Awake() override;
    // Hidden mid-press: back to its own scale, so it does not come back shrunk.
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

private:
    std::vector<RewindListener> mListeners;
    Vec3 mRestScale{1, 1, 1};
    bool mPressed = false;
};

}  // namespace kr::ui
