#pragma once
// UIOpenCloseMotion: a view (or a part of one) grows and fades in when it opens and reverses
// when it closes. Motions register under a group number (a view passes its identity) so a
// view can open all of its motions at once: UIOpenCloseMotion::OpenGroup(viewIndex).
// Opening goes from fromScale / fromAlpha / fromOffset to scale 1, alpha 1 and the widget's
// own position with `ease`; closing goes back with `closeEase`. Both run on unscaled time
// (views open while the game is paused). The alpha is that of a CanvasGroup on the object,
// added when missing.
//
// Template JSON:
//   {"type": "UIOpenCloseMotion", "group": 5, "motionName": "open_home", "duration": 0.25,
//    "closeDuration": 0.2, "ease": "BackOut", "closeEase": "QuadIn", "fromScale": [0.8, 0.8, 1],
//    "fromAlpha": 0, "fromOffset": [0, 0], "openOnEnable": false}
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/easing.h"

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

}  // namespace kr::ui
