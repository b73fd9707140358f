/*
 * Animates values over time from one shared registry. Every factory goes through Custom, which
 * adds an Entry holding a getter and a setter on a Vec4, and the returned Tween carries only the
 * entry's id. UpdateAll advances the entries once per call, writes eased values, then finishes
 * those whose time is up and sweeps out the dead. Ids rather than pointers link the two because
 * entries move as the lists grow.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace kr::ui {
namespace {

struct Entry {
    uint32_t id = 0;
    ObjectId target;
    bool hasTarget = false;
    Tween::Getter get;
    Tween::Setter set;
    // Narrower values use the leading components: a float sits in x, a position in x and y.
    Vec4 from{0}, to{0};
    bool haveFrom = false;
    bool started = false;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // since the delay ended
    float waited = 0.0f;
    bool unscaled = false;
    Ease ease = Ease::Linear;
    std::vector<std::function<void()>> onComplete;
    // Killing only sets this; UpdateAll removes the entry later, so no list shrinks while it is
    // being walked.
    bool dead = false;
};

struct Registry {
    std::vector<Entry> entries;
    std::vector<Entry> added;  // made while UpdateAll runs; joined after it
    uint32_t nextId = 1;
    bool updating = false;
};

Registry& R() {
    static Registry r;
    return r;
}

// Searches both lists, so the chained setters also reach a tween made during UpdateAll. A dead or
// removed entry gives null, which turns calls on an old Tween into no-ops.
Entry* Find(uint32_t id) {
    if (id == 0) return nullptr;
    for (auto* list : {&R().entries, &R().added})
        for (Entry& e : *list)
            if (e.id == id && !e.dead) return &e;
    return nullptr;
}

// A tween without a target never counts as gone.
bool TargetGone(const Entry& e) { return e.hasTarget && Object::Resolve(e.target) == nullptr; }

Vec4 Evaluate(const Entry& e, float t) {
    // A zero duration has no time to divide by, so it goes straight to the end value.
    if (e.duration <= 0.0f) return e.to;
    const easing::EaseFn fn = easing::GetEase(e.ease);
    const float tt = std::min(t, e.duration);
    Vec4 v;
    // The ease takes time, start, change and duration: Linear from 2 to 10 over 4 seconds gives 4
    // at second 1.
    for (int i = 0; i < 4; ++i) v[i] = fn(tt, e.from[i], e.to[i] - e.from[i], e.duration);
    return v;
}

// Reads the start value when the delay is over, not when the tween is made, so it picks up changes
// made in between. A value given by From is kept.
void Start(Entry& e) {
    e.started = true;
    if (!e.haveFrom) e.from = e.get ? e.get() : Vec4(0);
}

// Sets the end value and runs the callbacks. The entry may move while they run.
void Finish(uint32_t id) {
    Entry* e = Find(id);
    if (!e) return;
    if (!e->started) Start(*e);
    if (e->set) e->set(e->to);
    // Marked dead before the callbacks run, so one that kills or completes this same tween finds
    // nothing and cannot run them twice.
    e->dead = true;
    // Moved to a local because a callback may start a tween, which can reallocate the list and
    // leave e dangling.
    std::vector<std::function<void()>> callbacks = std::move(e->onComplete);
    for (auto& fn : callbacks)
        if (fn) fn();
}

}  // namespace

const char* EaseName(easing::Ease e) {
    // The order must match easing::Ease, whose value is the index; a value outside the table reads
    // as "Linear".
    static constexpr const char* kNames[] = {
        "Linear",    "QuadIn",    "QuadOut",    "QuadInOut",    "CubicIn",   "CubicOut",   "CubicInOut",
        "QuartIn",   "QuartOut",  "QuartInOut", "QuintIn",      "QuintOut",  "QuintInOut", "SineIn",
        "SineOut",   "SineInOut", "ExpoIn",     "ExpoOut",      "ExpoInOut", "CircIn",     "CircOut",
        "CircInOut", "BackIn",    "BackOut",    "BackInOut",    "ElasticIn", "ElasticOut", "ElasticInOut",
        "BounceIn",  "BounceOut", "BounceInOut"};
    const int i = static_cast<int>(e);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Linear";
}

Tween Tween::Custom(Object* target, Getter get, Setter set, Vec4 to, float duration) {
    Registry& r = R();
    Entry e;
    // Ids start at 1, leaving 0 to mean no tween in Find.
    e.id = r.nextId++;
    // Recording the target lets KillTweensOf find the tween and lets UpdateAll drop it once the
    // object is gone.
    if (target) {
        e.target = target->id();
        e.hasTarget = true;
    }
    e.get = std::move(get);
    e.set = std::move(set);
    e.to = to;
    e.duration = std::max(0.0f, duration);
    (r.updating ? r.added : r.entries).push_back(std::move(e));
    // The entry was moved into the list, so its id is read back from there. During UpdateAll it
    // goes to the added list, as growing entries would invalidate the reference held there; such a
    // tween first advances in the next update.
    return Tween((r.updating ? r.added : r.entries).back().id);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> set, Object* target) {
    return Custom(
               target, [from] { return Vec4(from, 0, 0, 0); }, [set = std::move(set)](const Vec4& v) { if (set) set(v.x); },
               Vec4(to, 0, 0, 0), duration)
        .From(from);
}

Tween Tween::AnchoredPosition(RectTransform* rt, Vec2 to, float duration) {
    // Captures a handle instead of the raw pointer, so the getter and setter do nothing harmful
    // once the object is destroyed. The factories below follow the same pattern.
    Handle<RectTransform> h(rt);
    return Custom(
        rt, [h] { return h ? Vec4(h->anchoredPosition, 0, 0) : Vec4(0); },
        [h](const Vec4& v) { if (h) h->anchoredPosition = {v.x, v.y}; }, Vec4(to, 0, 0), duration);
}

Tween Tween::LocalPosition(Transform* t, Vec3 to, float duration) {
    Handle<Transform> h(t);
    return Custom(
        t, [h] { return h ? Vec4(h->localPosition(), 0) : Vec4(0); },
        [h](const Vec4& v) { if (h) h->setLocalPosition(Vec3(v)); }, Vec4(to, 0), duration);
}

Tween Tween::Scale(Transform* t, Vec3 to, float duration) {
    Handle<Transform> h(t);
    return Custom(
        t, [h] { return h ? Vec4(h->localScale(), 0) : Vec4(0); },
        [h](const Vec4& v) { if (h) h->setLocalScale(Vec3(v)); }, Vec4(to, 0), duration);
}

Tween Tween::Fade(Graphic* g, float to, float duration) {
    Handle<Graphic> h(g);
    return Custom(
        g, [h] { return Vec4(h ? h->color.a : 0.0f, 0, 0, 0); }, [h](const Vec4& v) { if (h) h->color.a = v.x; },
        Vec4(to, 0, 0, 0), duration);
}

Tween Tween::Fade(CanvasGroup* g, float to, float duration) {
    Handle<CanvasGroup> h(g);
    return Custom(
        g, [h] { return Vec4(h ? h->alpha : 0.0f, 0, 0, 0); }, [h](const Vec4& v) { if (h) h->alpha = v.x; },
        Vec4(to, 0, 0, 0), duration);
}

// Writes all four channels, so it also sets the alpha that Fade works on.
Tween Tween::Color(Graphic* g, const kr::Color& to, float duration) {
    Handle<Graphic> h(g);
    return Custom(
        g, [h] { return h ? h->color.toVec4() : Vec4(0); },
        [h](const Vec4& v) { if (h) h->color = kr::Color(v.x, v.y, v.z, v.w); }, to.toVec4(), duration);
}

Tween Tween::Fill(Image* image, float to, float duration) {
    Handle<Image> h(image);
    return Custom(
        image, [h] { return Vec4(h ? h->fillAmount : 0.0f, 0, 0, 0); },
        [h](const Vec4& v) { if (h) h->setFillAmount(v.x); }, Vec4(to, 0, 0, 0), duration);
}

Tween Tween::SetEase(Ease e) {
    if (Entry* x = Find(mId)) x->ease = e;
    return *this;
}
Tween Tween::SetDelay(float seconds) {
    if (Entry* x = Find(mId)) x->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetUnscaled(bool unscaled) {
    if (Entry* x = Find(mId)) x->unscaled = unscaled;
    return *this;
}
// Before the start this stops Start from calling the getter; on a running tween the new value
// counts from the next evaluation.
Tween Tween::From(Vec4 from) {
    if (Entry* x = Find(mId)) {
        x->from = from;
        x->haveFrom = true;
    }
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) {
    if (Entry* x = Find(mId)) x->onComplete.push_back(std::move(fn));
    return *this;
}

bool Tween::active() const { return Find(mId) != nullptr; }

// With complete, the end value is set and the callbacks run. Without it, the value stays where it
// is and no callback runs.
void Tween::Kill(bool complete) {
    if (complete) Finish(mId);
    else if (Entry* e = Find(mId)) e->dead = true;
}

int Tween::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    // Gathers ids before killing, because completion callbacks may add tweens to the lists being
    // walked. The count is of tweens found here, not of those started meanwhile.
    std::vector<uint32_t> ids;
    for (auto* list : {&R().entries, &R().added})
        for (Entry& e : *list)
            if (!e.dead && e.hasTarget && e.target == id) ids.push_back(e.id);
    for (uint32_t t : ids) Tween(t).Kill(complete);
    return static_cast<int>(ids.size());
}

bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto* list : {&R().entries, &R().added})
        for (const Entry& e : *list)
            if (!e.dead && e.hasTarget && e.target == target->id()) return true;
    return false;
}

int Tween::activeCount() {
    int n = 0;
    for (auto* list : {&R().entries, &R().added})
        for (const Entry& e : *list) n += e.dead ? 0 : 1;
    return n;
}

// Drops everything without end values or callbacks. The id counter goes on, so an old Tween cannot
// match a later entry.
void Tween::KillAll() {
    R().entries.clear();
    R().added.clear();
}

void Tween::UpdateAll(float gameDt, float unscaledDt) {
    Registry& r = R();
    r.updating = true;
    std::vector<uint32_t> finished;
    for (size_t i = 0; i < r.entries.size(); ++i) {
        Entry& e = r.entries[i];
        if (e.dead) continue;
        // Dies quietly: neither the setter nor the callbacks run for a lost target.
        if (TargetGone(e)) {
            e.dead = true;
            continue;
        }
        float dt = e.unscaled ? unscaledDt : gameDt;
        if (e.waited < e.delay) {
            e.waited += dt;
            if (e.waited < e.delay) continue;
            // With delay 0.5, waited 0.45 and a step of 0.1, waited becomes 0.55 and 0.05 goes to
            // the animation, so delays do not round up to whole frames.
            dt = e.waited - e.delay;  // what is left of this frame after the delay
        }
        if (!e.started) Start(e);
        e.elapsed += dt;
        if (e.elapsed >= e.duration) {
            // Finish sets the exact end value after the loop, since callbacks should not run while
            // entries are being walked.
            finished.push_back(e.id);
            continue;
        }
        if (e.set) e.set(Evaluate(e, e.elapsed));
    }
    // Callbacks may start, kill or complete other tweens.
    for (uint32_t id : finished) Finish(id);
    // Cleared only after the callbacks, so the tweens they start go to the added list and join
    // below.
    r.updating = false;
    std::erase_if(r.entries, [](const Entry& e) { return e.dead; });
    for (Entry& e : r.added) r.entries.push_back(std::move(e));
    r.added.clear();
}

}  // namespace kr::ui
