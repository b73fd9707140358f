#pragma once
// Pointer event handlers: components implement these interfaces and the EventSystem calls
// them. An event goes to the first object, from the topmost widget under the pointer up
// through its parents, that has a component implementing the interface (so a press on a
// button's label reaches the button). Every component of that object implementing it gets
// the event, in component order.
//
//   class Knob : public Component, public IPointerDownHandler {
//       void OnPointerDown(const PointerEventData& e) override { ... }
//   };
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace kr {
class GameObject;
}

namespace kr::ui {

struct PointerEventData {
    Vec2 position{0, 0};        // screen pixels, bottom-left origin
    Vec2 delta{0, 0};           // movement since the last frame
    Vec2 pressPosition{0, 0};   // where the press began
    Handle<GameObject> pressed;     // the object that received the down (null: none)
    Handle<GameObject> hovered;     // the topmost raycast target under the pointer now
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that received the down, wherever the pointer is lifted.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same object (the same click handler found from both hits).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

// The pointer left the object: it moved off it, or the finger was lifted or cancelled.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

// Drags of the object that received the down: begin on the first movement past the drag
// threshold, then every frame it moves, end when the pointer is lifted.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Selection: a press selects the first selectable object found from the hit (input fields
// are selectable); a press anywhere else deselects it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace kr::ui
