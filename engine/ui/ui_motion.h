#pragma once
// UI motions: the opening and closing of views and the press feel of buttons.
//
// UIOpenCloseMotion: a view (or a part of one) grows and fades in when it opens and reverses
// when it closes. Motions register under a group number (a view passes its identity) so a
// view can open all of its motions at once: UIOpenCloseMotion::OpenGroup(viewIndex).
// Opening goes from fromScale / fromAlpha / fromOffset to scale 1, alpha 1 and the widget's
// own position with `ease`; closing goes back with `closeEase`. Both run on unscaled time
// (views open while the game is paused). The alpha is that of a CanvasGroup on the object,
// added when missing.
//
// UIPressMotion: a button shrinks to pressedScale while pressed and rewinds to its own
// scale on release. When a release that counts as a click (lifted over it) has finished
// rewinding, the rewind-end listeners run with the motion's name. The default name is
// "press_" + the object's name (e.g. "press_btnContinue"), so a listener can tell the
// button from the second "_"-separated piece. A release off the button rewinds silently.
//
// Template JSON:
//   {"type": "UIOpenCloseMotion", "group": 5, "motionName": "open_home", "duration": 0.25,
//    "closeDuration": 0.2, "ease": "BackOut", "closeEase": "QuadIn", "fromScale": [0.8, 0.8, 1],
//    "fromAlpha": 0, "fromOffset": [0, 0], "openOnEnable": false}
//   {"type": "UIPressMotion", "motionName": "", "pressedScale": [0.9, 0.9, 1],
//    "pressDuration": 0.08, "releaseDuration": 0.12}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/easing.h"
#include "engine/ui/pointer_events.h"

namespace kr::ui {

class UIOpenCloseMotion final : public Component {
    KR_COMPONENT(UIOpenCloseMotion)

    int group = 0;
    std::string motionName;
    float duration = 0.25f;
    float closeDuration = 0.2f;
    easing::Ease ease = easing::Ease::BackOut;
    easing::Ease closeEase = easing::Ease::QuadIn;
    Vec3 fromScale{0.8f, 0.8f, 1.0f};
    float fromAlpha = 0.0f;
    Vec2 fromOffset{0, 0};
    bool openOnEnable = false;

    UIOpenCloseMotion() = default;
    UIOpenCloseMotion(const UIOpenCloseMotion& o);
    ~UIOpenCloseMotion() override;

    void Open(std::function<void()> done = {});
    void Close(std::function<void()> done = {});
    bool isOpen() const { return mOpen; }
    bool isPlaying() const;

    // Plays every active motion of a group; returns how many started.
    static int OpenGroup(int group);
    // done runs once, after the last of them has closed (at once when there is none).
    static int CloseGroup(int group, std::function<void()> done = {});

    void Awake() override;
    void OnEnable() override;
    void VisitFields(FieldVisitor& f) override;

private:
    void CaptureRest();
    bool mHaveRest = false;
    Vec3 mRestScale{1, 1, 1};
    Vec2 mRestPosition{0, 0};
    bool mOpen = true;
};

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
    void VisitFields(FieldVisitor& f) override;

private:
    std::vector<RewindListener> mListeners;
    Vec3 mRestScale{1, 1, 1};
    bool mPressed = false;
};

// Ease names in files: "QuadOut", "quadOut" or "easeOutQuad".
const char* EaseName(easing::Ease e);

}  // namespace kr::ui
