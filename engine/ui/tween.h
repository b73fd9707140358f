#pragma once
// Tweens: values that move from where they are to a target over a duration with a Penner
// easing (engine/math/easing.h), on game time (stops while timeScale is 0) or unscaled time.
// A tween captures its start value when it starts (after its delay), runs its completion
// callbacks once it reaches the end, and dies silently when its target object is destroyed.
// UiSystem ticks every tween once per frame after the Updates.
//
//   Tween::Fade(image, 0.0f, 0.5f).SetEase(Ease::QuadOut).SetDelay(1.5f).SetUnscaled()
//        .OnComplete([] { ... });
//   Tween::AnchoredPosition(rt, {0, 300}, 1.5f);
//   Tween::KillTweensOf(image);               // stop where they are
//   Tween::KillTweensOf(image, true);         // jump to the end and run the callbacks
//
// The Tween value returned is a handle: it stays valid to call after the tween has ended
// (calls then do nothing).
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/math/easing.h"
#include "engine/math/types.h"

namespace kr {
class Transform;
}

namespace kr::ui {

using easing::Ease;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

// Ease names as files write them: "QuadOut" (ParseEase also takes "quadOut", "easeOutQuad").
const char* EaseName(Ease e);

class Tween {
public:
    using Getter = std::function<Vec4()>;
    using Setter = std::function<void(const Vec4&)>;

    // Any value of up to four floats; target (may be null) ties its life and Kill to an object.
    static Tween Custom(Object* target, Getter get, Setter set, Vec4 to, float duration);
    // A float from `from` to `to`, handed to the setter every frame.
    static Tween Float(float from, float to, float duration, std::function<void(float)> set, Object* target = nullptr);
    static Tween AnchoredPosition(RectTransform* rt, Vec2 to, float duration);
    static Tween LocalPosition(Transform* t, Vec3 to, float duration);
    static Tween Scale(Transform* t, Vec3 to, float duration);
    // Colour alpha of a graphic, or the alpha of a group.
    static Tween Fade(Graphic* g, float to, float duration);
    static Tween Fade(CanvasGroup* g, float to, float duration);
    static Tween Color(Graphic* g, const kr::Color& to, float duration);
    static Tween Fill(Image* image, float to, float duration);

    Tween SetEase(Ease e);
    Tween SetDelay(float seconds);
    Tween SetUnscaled(bool unscaled = true);
    // Starts from this value instead of the current one.
    Tween From(Vec4 from);
    Tween From(float from) { return From(Vec4(from, 0, 0, 0)); }
    Tween OnComplete(std::function<void()> fn);

    bool active() const;
    // Stops it; with complete, it first jumps to the end and runs its callbacks.
    void Kill(bool complete = false);
    uint32_t id() const { return mId; }

    // Returns how many tweens of the target were stopped.
    static int KillTweensOf(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static int activeCount();
    static void KillAll();
    // Advances every tween (UiSystem calls this once per frame).
    static void UpdateAll(float gameDeltaTime, float unscaledDeltaTime);

private:
    explicit Tween(uint32_t id) : mId(id) {}
    uint32_t mId = 0;
};

}  // namespace kr::ui
