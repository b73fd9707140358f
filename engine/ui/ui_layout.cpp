#include "engine/ui/ui_layout.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace kr::ui {
namespace {

enum class Kind : uint8_t { Other, Rect, Group, Graphic };

// What a component type is to the layout, found once per type: every component of a type
// answers typeName() with the same pointer, and a type's bases never change, so one
// dynamic_cast per type replaces three per component per frame.
Kind KindOf(Component* c) {
    static std::unordered_map<const void*, Kind> cache;
    const void* key = c->typeName();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Kind k = Kind::Other;
    if (dynamic_cast<RectTransform*>(c)) k = Kind::Rect;
    else if (dynamic_cast<CanvasGroup*>(c)) k = Kind::Group;
    else if (dynamic_cast<Graphic*>(c)) k = Kind::Graphic;
    cache.emplace(key, k);
    return k;
}

}  // namespace

// Looks the object up by id and only compares the stored pointer with the result, so a node can be
// asked after its graphic is gone.
bool UiNode::alive() const { return Object::Resolve(id) == static_cast<const Object*>(graphic); }

void UiLayout::Build() {
    mNodes.clear();
    for (Canvas* c : Canvas::RootCanvases()) BuildCanvas(c);
}

void UiLayout::BuildCanvas(Canvas* canvas) {
    GameObject* root = canvas->gameObject();
    const UiRect canvasRect = canvas->rect();
    const UiMapping toScreen = canvas->toScreen();
    // The canvas object's own RectTransform (when it has one) is the whole canvas; without
    // one its children are laid out in the canvas rect directly.
    auto* rt = root->GetComponent<RectTransform>();
    if (!rt) {
        for (Transform* child : root->transform()->children())
            Walk(child->gameObject(), canvasRect, toScreen, 1.0f, false, canvas->id());
        return;
    }
    // Full stretch with no offset makes the root fill the canvas rect. The four fields are
    // rewritten on every pass, so values set elsewhere don't last.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    Walk(root, canvasRect, toScreen, 1.0f, false, canvas->id());
}

void UiLayout::Walk(GameObject* g, const UiRect& parentRect, const UiMapping& parentToScreen, float alpha,
                    bool blocked, ObjectId canvas) {
    // A destroyed object lingers until the frame ends, its components already marked.
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    RectTransform* rt = nullptr;
    Graphic* first = nullptr;
    size_t graphics = 0;
    for (const auto& c : g->components()) {
        Component* comp = c.get();
        if (comp->destroyRequested()) continue;
        switch (KindOf(comp)) {
            case Kind::Rect:
                if (!rt) rt = static_cast<RectTransform*>(comp);
                break;
            case Kind::Group:
                if (auto* group = static_cast<CanvasGroup*>(comp); group->enabled()) {
                    alpha *= group->alpha;
                    if (!group->blocksRaycasts) blocked = true;
                }
                break;
            case Kind::Graphic:
                if (comp->enabled()) {
                    if (!first) first = static_cast<Graphic*>(comp);
                    ++graphics;
                }
                break;
            case Kind::Other: break;
        }
    }
    if (!rt) {
        // Once per object: a template missing a RectTransform hides its whole subtree.
        static std::unordered_set<uint64_t> warned;
        if (warned.insert(g->instanceId()).second)
            Log::Warn("UI object \"{}\" has no RectTransform: it and its children are not laid out or drawn", g->name());
        return;
    }
    rt->Layout(parentRect, parentToScreen, canvas);
    if (alpha <= 0.0f) blocked = true;
    const Vec2 unit = rt->toScreen().scale;
    if (graphics > 0) {
        const auto add = [&](Graphic* gr) {
            mNodes.push_back({rt, gr, alpha, gr->raycastTarget && !blocked, unit, gr->id()});
        };
        if (graphics == 1) {
            add(first);
        } else {
            for (const auto& c : g->components())
                if (KindOf(c.get()) == Kind::Graphic && c->enabled() && !c->destroyRequested())
                    add(dynamic_cast<Graphic*>(c.get()));
        }
    }
    // An invisible subtree still lays out (its rects stay current) but draws nothing.
    const UiRect myRect = rt->rect();
    const UiMapping myMap = rt->toScreen();
    for (Transform* child : g->transform()->children()) Walk(child->gameObject(), myRect, myMap, alpha, blocked, canvas);
}

std::vector<GameObject*> UiLayout::RaycastAll(Vec2 p) const {
    std::vector<GameObject*> out;
    for (auto it = mNodes.rbegin(); it != mNodes.rend(); ++it) {
        if (!it->raycastable || !it->alive()) continue;
        const UiRect& r = it->rect->screenRect();
        // The rectangle test comes first; HitTest then has the last word within it.
        if (r.Contains(p) && it->graphic->HitTest(p, r)) {
            GameObject* g = it->rect->gameObject();
            // Graphics of one object sit next to each other in the list, so comparing with the
            // last entry is enough to report an object with two hit graphics once.
            if (out.empty() || out.back() != g) out.push_back(g);
        }
    }
    return out;
}

GameObject* UiLayout::RaycastTop(Vec2 p) const {
    for (auto it = mNodes.rbegin(); it != mNodes.rend(); ++it) {
        if (!it->raycastable || !it->alive()) continue;
        const UiRect& r = it->rect->screenRect();
        if (r.Contains(p) && it->graphic->HitTest(p, r)) return it->rect->gameObject();
    }
    return nullptr;
}

void UiLayout::Draw(ui2d::Ui2D& ui, int screenHeight) const {
    UiDrawContext ctx;
    ctx.ui = &ui;
    ctx.screenHeight = screenHeight;
    for (const UiNode& n : mNodes) {
        if (n.groupAlpha <= 0.0f) continue;
        ctx.unitScale = n.unitScale;
        ctx.groupAlpha = n.groupAlpha;
        n.graphic->Draw(ctx, n.rect->screenRect());
    }
}

}  // namespace kr::ui
