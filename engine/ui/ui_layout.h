#pragma once
// The layout pass: walks each root canvas depth-first, lays out every RectTransform and
// lists what will be drawn and hit-tested, in draw order. A subtree stops at an inactive
// object or at an object without a RectTransform.
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"

namespace kr {
class GameObject;
}
namespace kr::ui2d {
class Ui2D;
}

namespace kr::ui {

class Canvas;
class Graphic;
class RectTransform;

struct UiNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // null: a plain layout node (listed for nothing else)
    float groupAlpha = 1.0f;
    bool raycastable = false;    // graphic is a raycast target and no group blocks it
    Vec2 unitScale{1, 1};        // pixels per canvas unit at this widget
    ObjectId id;                 // the graphic's, to skip nodes destroyed since the pass
    bool alive() const;
};

// One frame's layout: valid until the next pass (pointers are not kept across frames).
class UiLayout {
public:
    // Lays out every root canvas.
    void Build();
    // Lays out one canvas tree only (appends).
    void BuildCanvas(Canvas* canvas);
    void Clear() { mNodes.clear(); }

    // Graphics in draw order (bottom first).
    const std::vector<UiNode>& nodes() const { return mNodes; }
    // Raycast targets under p, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;
    GameObject* RaycastTop(Vec2 screen) const;
    // Draws every listed graphic through ui (between its Begin and End).
    void Draw(ui2d::Ui2D& ui, int screenHeight) const;

private:
    void Walk(GameObject* g, const UiRect& parentRect, const UiMapping& parentToScreen, float alpha, bool blocked,
              ObjectId canvas);
    std::vector<UiNode> mNodes;
};

}  // namespace kr::ui
