/*
 * Runs a two-phase flight for a batch of sprites. Play creates them at the origin and gives each a
 * random burst point and a departure time; Update then derives every position from the time since
 * Play, removes items as they land and notifies listeners. Paths are kept in screen pixels and
 * converted to the effect's own space on each write, so origin and target may sit elsewhere in the
 * UI tree. The item list doubles as the playing state: when it is empty, Update does nothing.
 */
#include "engine/ui/collect_items_effect.h"

#include <cmath>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/easing.h"
#include "engine/ui/image.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(CollectItemsEffect);

Vec2 CollectItemsEffect::OriginScreen() const {
    if (RectTransform* o = origin.get()) return o->screenRect().center();
    if (auto* rt = GetComponent<RectTransform>()) return rt->screenRect().center();
    return {0, 0};
}

Vec2 CollectItemsEffect::TargetScreen() const {
    if (RectTransform* t = target.get()) return t->screenRect().center();
    // Without a target the items fly back to where they started.
    return OriginScreen();
}

void CollectItemsEffect::Stop() {
    for (Item& it : mItems)
        if (RectTransform* rt = it.rect.get()) Object::Destroy(rt->gameObject());
    mItems.clear();
}

void CollectItemsEffect::Play(int count) {
    // A new Play drops the items of a running one without reporting them.
    Stop();
    mTime = 0.0f;
    mArrived = 0;
    mCount = std::max(0, count);
    auto* self = GetComponent<RectTransform>();
    if (!self || mCount == 0) {
        // Nothing flies: report the end at once so the caller's end action still runs.
        const auto finished = mOnFinished;
        for (const auto& fn : finished)
            if (fn) fn();
        return;
    }
    // Reseeding on each Play repeats the same burst for the same seed.
    std::mt19937 rng(static_cast<uint32_t>(seed));
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), reach(0.35f, 1.0f);
    const Vec2 start = OriginScreen();
    // burstRadius is in canvas units but paths are in pixels: at scale 1.5, 110 units become 165
    // pixels, and items land 58 to 165 pixels out.
    const float unit = self->toScreen().scale.x;
    for (int i = 0; i < mCount; ++i) {
        GameObject* g = GameObject::Create("CollectItem", transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->sizeDelta = itemSize;
        rt->anchoredPosition = self->ScreenToChildAnchored(start);
        auto* img = g->AddComponent<Image>();
        img->SetSpriteRef(sprite);
        img->preserveAspect = true;
        img->raycastTarget = false;
        const float a = angle(rng), d = reach(rng) * burstRadius * unit;
        // With the defaults, item 2 leaves at 0.3 + 2 * 0.07 = 0.44 s and lands at 0.99 s.
        mItems.push_back({rt, start, start + Vec2(std::cos(a), std::sin(a)) * d, burstDuration + stagger * i});
    }
}

void CollectItemsEffect::Update() {
    if (mItems.empty()) return;
    mTime += Time::unscaledDeltaTime();
    auto* self = GetComponent<RectTransform>();
    // Read again each frame, so the items follow a target that moves.
    const Vec2 end = TargetScreen();
    for (size_t i = 0; i < mItems.size();) {
        Item& it = mItems[i];
        RectTransform* rt = it.rect.get();
        Vec2 p;
        bool arrived = false;
        if (mTime < burstDuration) {
            const float t = burstDuration > 0 ? mTime / burstDuration : 1.0f;
            p = it.start + (it.burst - it.start) * easing::CubicOut(t, 0, 1, 1);
        } else if (mTime < it.startTime) {
            p = it.burst;
        } else {
            const float t = flyDuration > 0 ? (mTime - it.startTime) / flyDuration : 1.0f;
            if (t >= 1.0f) arrived = true;
            p = it.burst + (end - it.burst) * easing::QuadIn(std::min(t, 1.0f), 0, 1, 1);
        }
        if (rt && self) rt->anchoredPosition = self->ScreenToChildAnchored(p);
        if (!arrived) {
            ++i;
            continue;
        }
        if (rt) Object::Destroy(rt->gameObject());
        // Erasing moves the next item into slot i, so i stays put. The item is gone before its
        // listeners run, so playing() is already false for the last one.
        mItems.erase(mItems.begin() + static_cast<long>(i));
        ++mArrived;
        const int n = mArrived;
        // Iterating over a copy lets a listener add or remove listeners.
        const auto itemListeners = mOnItem;
        for (const auto& fn : itemListeners)
            if (fn) fn(n);
        if (mArrived == mCount) {
            const auto finished = mOnFinished;
            for (const auto& fn : finished)
                if (fn) fn();
        }
    }
}

void CollectItemsEffect::VisitFields(FieldVisitor& f) {
    f.Field("sprite", sprite);
    f.Field("itemSize", itemSize);
    f.Field("origin", origin);
    f.Field("target", target);
    f.Field("burstRadius", burstRadius);
    f.Field("burstDuration", burstDuration);
    f.Field("flyDuration", flyDuration);
    f.Field("stagger", stagger);
    f.Field("seed", seed);
}

}  // namespace kr::ui
