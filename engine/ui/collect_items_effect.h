#pragma once
// CollectItemsEffect: coins or diamonds fly from a point into a counter. Play(count) bursts
// `count` sprites out around the origin, then sends them one after another (stagger) along
// an eased path to the target, on unscaled time. Each arrival runs the item listeners with
// the number of items arrived so far (1..count) and the last one runs the finished
// listeners, once. The flying sprites are children of the effect's object; it should
// stretch over the area they cross (usually the whole toast).
//
//   effect->AddOnItemArrived([&](int n) { counter->AddItem(1); });
//   effect->AddOnFinished([&] { view->DoEnd(); });
//   effect->Play(10);
//
// Template JSON: {"type": "CollectItemsEffect", "sprite": "Atlas/CommonAtlas:icon_gold",
//   "itemSize": [56, 56], "origin": {"ref": "imgStart"}, "target": {"ref": "txtCount"},
//   "burstRadius": 110, "burstDuration": 0.3, "flyDuration": 0.55, "stagger": 0.07, "seed": 7}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace kr::ui {

class Image;

class CollectItemsEffect final : public Component {
    KR_COMPONENT(CollectItemsEffect)

    std::string sprite;
    Vec2 itemSize{56, 56};
    Handle<RectTransform> origin;  // null: the centre of the effect's own rect
    Handle<RectTransform> target;
    float burstRadius = 110.0f;
    float burstDuration = 0.3f;
    float flyDuration = 0.55f;
    float stagger = 0.07f;
    int seed = 7;

    void Play(int count);
    // Removes the flying items without running listeners.
    void Stop();
    bool playing() const { return !mItems.empty(); }
    int itemCount() const { return mCount; }
    int arrived() const { return mArrived; }

    void AddOnItemArrived(std::function<void(int arrivedSoFar)> fn) { mOnItem.push_back(std::move(fn)); }
    void AddOnFinished(std::function<void()> fn) { mOnFinished.push_back(std::move(fn)); }
    void RemoveAllListeners() { mOnItem.clear(); mOnFinished.clear(); }

    void Update() override;
    void OnDisable() override { Stop(); }
    void VisitFields(FieldVisitor& f) override;

private:
    struct Item {
        Handle<RectTransform> rect;
        Vec2 start, burst;  // screen pixels
        float startTime;    // seconds after Play when it leaves for the target
    };
    Vec2 OriginScreen() const;
    Vec2 TargetScreen() const;
    std::vector<Item> mItems;
    std::vector<std::function<void(int)>> mOnItem;
    std::vector<std::function<void()>> mOnFinished;
    float mTime = 0.0f;
    int mCount = 0;
    int mArrived = 0;
};

}  // namespace kr::ui
