/*
 * Tweens an object's scale, position and CanvasGroup alpha between a closed pose and a resting
 * pose that is captured once. Awake enters each motion in a shared list and the destructor takes
 * it out; OpenGroup and CloseGroup pick the active motions of a group from that list. Open jumps
 * to the closed pose before it starts, while Close starts from wherever the object is.
 */
#include "engine/ui/open_close_motion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(UIOpenCloseMotion);

namespace {

// Holds plain pointers and owns none of them. The destructor must remove its entry, or the group
// calls would follow a dangling pointer.
std::vector<UIOpenCloseMotion*>& Motions() {
    static std::vector<UIOpenCloseMotion*> list;
    return list;
}

void EaseField(FieldVisitor& f, const char* name, easing::Ease& e) {
    std::string s = EaseName(e);
    f.Field(name, s);
    if (!easing::ParseEase(s.c_str(), e)) Log::Error("{}: unknown ease \"{}\"", name, s);
}

}  // namespace

// Copies the settings only. The rest pose and mHaveRest keep their defaults, so a copy captures
// the pose of its own object, and it joins the list in its own Awake.
UIOpenCloseMotion::UIOpenCloseMotion(const UIOpenCloseMotion& o)
    : Component(o),
      group(o.group),
      motionName(o.motionName),
      duration(o.duration),
      closeDuration(o.closeDuration),
      ease(o.ease),
      closeEase(o.closeEase),
      fromScale(o.fromScale),
      fromAlpha(o.fromAlpha),
      fromOffset(o.fromOffset),
      openOnEnable(o.openOnEnable) {}

// Harmless when Awake never ran: there is then no entry to erase.
UIOpenCloseMotion::~UIOpenCloseMotion() { std::erase(Motions(), this); }

void UIOpenCloseMotion::Awake() {
    Motions().push_back(this);
    CaptureRest();
}

void UIOpenCloseMotion::OnEnable() {
    if (openOnEnable) Open();
}

void UIOpenCloseMotion::CaptureRest() {
    // Captures once. Capturing again after a close would take the shrunken scale as the rest: 1
    // becomes 0.8, and the next closed pose 0.64.
    if (mHaveRest) return;
    mRestScale = transform()->localScale();
    if (auto* rt = GetComponent<RectTransform>()) mRestPosition = rt->anchoredPosition;
    mHaveRest = true;
}

bool UIOpenCloseMotion::isPlaying() const {
    // The position tween is not asked about, as it is started with the same duration as the scale
    // tween.
    return Tween::IsTweening(transform()) || Tween::IsTweening(GetComponent<CanvasGroup>());
}

void UIOpenCloseMotion::Open(std::function<void()> done) {
    CaptureRest();
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    auto* rt = GetComponent<RectTransform>();
    // A motion interrupted half-way restarts from its closed pose.
    Tween::KillTweensOf(transform());
    Tween::KillTweensOf(group);
    if (rt) Tween::KillTweensOf(rt);
    // Set as the motion starts, so isOpen tells which way it is heading, not that it has arrived.
    mOpen = true;
    // The closed scale is relative to the rest scale: a rest of 2 with fromScale 0.8 starts at
    // 1.6.
    transform()->setLocalScale(mRestScale * fromScale);
    group->alpha = fromAlpha;
    Tween::Scale(transform(), mRestScale, duration).SetEase(ease).SetUnscaled();
    // Does not use ease, because a curve such as the default BackOut overshoots its target and
    // would take alpha past 1.
    Tween t = Tween::Fade(group, 1.0f, duration).SetEase(easing::Ease::QuadOut).SetUnscaled();
    if (rt) {
        rt->anchoredPosition = mRestPosition + fromOffset;
        Tween::AnchoredPosition(rt, mRestPosition, duration).SetEase(ease).SetUnscaled();
    }
    // Hangs on the fade because it is always started, whereas the position tween needs a
    // RectTransform.
    if (done) t.OnComplete(std::move(done));
}

void UIOpenCloseMotion::Close(std::function<void()> done) {
    CaptureRest();
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    auto* rt = GetComponent<RectTransform>();
    Tween::KillTweensOf(transform());
    Tween::KillTweensOf(group);
    if (rt) Tween::KillTweensOf(rt);
    mOpen = false;
    // No start pose is set, so closing a half-open view does not jump; it still takes the full
    // closeDuration.
    Tween::Scale(transform(), mRestScale * fromScale, closeDuration).SetEase(closeEase).SetUnscaled();
    Tween t = Tween::Fade(group, fromAlpha, closeDuration).SetEase(closeEase).SetUnscaled();
    if (rt) Tween::AnchoredPosition(rt, mRestPosition + fromOffset, closeDuration).SetEase(closeEase).SetUnscaled();
    if (done) t.OnComplete(std::move(done));
}

int UIOpenCloseMotion::OpenGroup(int g) {
    // Handles are gathered first, so the loop that opens them does not walk the shared list and
    // can skip a motion destroyed meanwhile.
    std::vector<Handle<UIOpenCloseMotion>> list;
    for (UIOpenCloseMotion* m : Motions())
        if (m->group == g && m->isActiveAndEnabled()) list.emplace_back(m);
    for (auto& h : list)
        if (h) h->Open();
    return static_cast<int>(list.size());
}

int UIOpenCloseMotion::CloseGroup(int g, std::function<void()> done) {
    std::vector<Handle<UIOpenCloseMotion>> list;
    for (UIOpenCloseMotion* m : Motions())
        if (m->group == g && m->isActiveAndEnabled()) list.emplace_back(m);
    if (list.empty()) {
        if (done) done();
        return 0;
    }
    // Shared by all the callbacks and set to the full count before the first Close. With three
    // motions it goes 3, 2, 1, 0, and the callback that reaches 0 runs done.
    auto left = std::make_shared<int>(static_cast<int>(list.size()));
    auto fn = std::make_shared<std::function<void()>>(std::move(done));
    for (auto& h : list)
        h->Close([left, fn] {
            if (--*left == 0 && *fn) (*fn)();
        });
    return static_cast<int>(list.size());
}

void UIOpenCloseMotion::VisitFields(FieldVisitor& f) {
    f.Field("group", group);
    f.Field("motionName", motionName);
    f.Field("duration", duration);
    f.Field("closeDuration", closeDuration);
    EaseField(f, "ease", ease);
    EaseField(f, "closeEase", closeEase);
    f.Field("fromScale", fromScale);
    f.Field("fromAlpha", fromAlpha);
    f.Field("fromOffset", fromOffset);
    f.Field("openOnEnable", openOnEnable);
}

}  // namespace kr::ui
