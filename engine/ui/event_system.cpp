/*
 * Turns one pointer sample per frame into enter, exit, down, drag, up, click and select calls.
 * Process finds the topmost widget, then FindHandler climbs from it to the nearest object that
 * implements each interface, and Send calls the handlers there. Targets chosen on the down frame
 * are kept in the shared State until the release, so a drag goes on even when the pointer leaves
 * the widget. They are held as handles, which read as null once the object is destroyed.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace kr::ui {
namespace {

struct State {
    PointerEventData data;
    bool wasPressed = false;
    bool overUI = false;
    bool beganOverUI = false;
    bool dragStarted = false;
    Handle<GameObject> clickTarget;
    Handle<GameObject> dragTarget;
    Handle<GameObject> exitTarget;   // the object the pointer is "in" (has an exit handler)
    Handle<GameObject> selected;
    float dragThreshold = 10.0f;
    Vec2 lastPosition{0, 0};
};

State& S() {
    static State s;
    return s;
}

// The first object from g up through its parents that has a component of type T.
template <typename T>
GameObject* FindHandler(GameObject* g) {
    for (; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (const auto& c : g->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled() && !c->destroyRequested()) return g;
    return nullptr;
}

// Runs fn on every enabled component of g implementing T. Handlers may destroy or
// deactivate things, so the list is copied first.
template <typename T, typename Fn>
void Send(GameObject* g, Fn&& fn) {
    if (!g) return;
    std::vector<Handle<Component>> targets;
    for (const auto& c : g->components())
        if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (const auto& h : targets) {
        Component* c = h.get();
        // Checked again just before each call, because an earlier handler in this loop may have
        // disabled or destroyed this one.
        if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
        fn(*dynamic_cast<T*>(c));
    }
}

void UpdateExit(GameObject* hit) {
    State& s = S();
    GameObject* now = hit ? FindHandler<IPointerExitHandler>(hit) : nullptr;
    GameObject* enterNow = hit ? FindHandler<IPointerEnterHandler>(hit) : nullptr;
    GameObject* before = s.exitTarget.get();
    // Moving between children of the same handler resolves to the same object, so no exit and
    // enter are sent.
    if (now == before) return;
    if (before) Send<IPointerExitHandler>(before, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    s.exitTarget = now;
    if (enterNow && enterNow != before)
        Send<IPointerEnterHandler>(enterNow, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void Select(GameObject* g) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == g) return;
    // Stored before the handlers run, so a handler that asks for the selection sees the new
    // object. The old one is told first.
    s.selected = g;
    if (old) Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (g) Send<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace

bool EventSystem::IsPointerOverUI() { return S().overUI; }
bool EventSystem::PointerBeganOverUI() { return S().beganOverUI; }
std::vector<GameObject*> EventSystem::RaycastAll(Vec2 p) { return UiSystem::Get().layout().RaycastAll(p); }
GameObject* EventSystem::RaycastTop(Vec2 p) { return UiSystem::Get().layout().RaycastTop(p); }
GameObject* EventSystem::pressedObject() { return S().data.pressed.get(); }
GameObject* EventSystem::hoveredObject() { return S().data.hovered.get(); }
GameObject* EventSystem::selectedObject() { return S().selected.get(); }
void EventSystem::SetSelected(GameObject* g) { Select(g); }
float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::setDragThreshold(float pixels) { S().dragThreshold = pixels; }

void EventSystem::Reset() {
    // The threshold is a setting, not press state, so it survives the reset.
    const float threshold = S().dragThreshold;
    S() = State{};
    S().dragThreshold = threshold;
}

void EventSystem::Process() {
    const PointerState& p = Input::pointer();
    // Only a lift can be a cancel. Without touches, as with a mouse, this stays false.
    const bool cancelled = p.up && Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled;
    Process(p.position, p.pressed, p.down, p.up, cancelled);
}

void EventSystem::Process(Vec2 position, bool pressed, bool wentDown, bool wentUp, bool cancelled) {
    State& s = S();
    // The delta covers this frame only; the distance since the press is worked out from
    // pressPosition.
    s.data.delta = position - s.lastPosition;
    s.lastPosition = position;
    s.data.position = position;
    GameObject* hit = RaycastTop(position);
    s.data.hovered = hit;
    // Only a finger (or held button) counts: a resting mouse cursor is no touch.
    s.overUI = hit != nullptr && (pressed || wentDown || wentUp);
    // A press lifted last frame no longer counts for the race.
    if (!pressed && !wentUp && !wentDown) s.beganOverUI = false;

    if (wentDown) {
        s.data.pressPosition = position;
        s.data.dragging = false;
        s.dragStarted = false;
        s.beganOverUI = hit != nullptr;
        UpdateExit(hit);
        GameObject* downTarget = hit ? FindHandler<IPointerDownHandler>(hit) : nullptr;
        // Down, click and drag targets are looked up separately and may be different objects, such
        // as a button inside a draggable list.
        s.clickTarget = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
        s.dragTarget = hit ? FindHandler<IDragHandler>(hit) : nullptr;
        // The press belongs to the first object that takes downs, clicks or drags.
        GameObject* pressTarget = downTarget ? downTarget : (s.clickTarget ? s.clickTarget.get() : s.dragTarget.get());
        s.data.pressed = pressTarget;
        // Pressing something with no select handler, or empty space, clears the selection.
        Select(hit ? FindHandler<ISelectHandler>(hit) : nullptr);
        if (downTarget) Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
    } else if (pressed || wentUp) {
        UpdateExit(hit);
        if (GameObject* drag = s.dragTarget.get()) {
            const Vec2 moved = position - s.data.pressPosition;
            // Compares squares to avoid a root: with threshold 10, a move of (6, 8) gives 100 and
            // starts the drag, (6, 7) gives 85 and does not.
            if (!s.dragStarted && glm::dot(moved, moved) >= s.dragThreshold * s.dragThreshold) {
                s.dragStarted = true;
                s.data.dragging = true;
                Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(s.data); });
            }
            // Also runs on the frame that began the drag, so OnBeginDrag is followed at once by
            // the first OnDrag. A finger held still sends nothing.
            if (s.dragStarted && (s.data.delta.x != 0 || s.data.delta.y != 0))
                Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
        }
    } else {
        UpdateExit(hit);  // hovering mouse
    }

    // Kept apart from the chain above, so a press and release within one frame still gives down,
    // up and click.
    if (wentUp) {
        GameObject* pressedObj = s.data.pressed.get();
        if (pressedObj) Send<IPointerUpHandler>(pressedObj, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
        GameObject* click = s.clickTarget.get();
        // The release must resolve to the same click handler as the press: going down on a
        // button's label and lifting on its icon clicks, sliding off does not. A drag in between
        // does not prevent the click.
        if (click && hit && !cancelled && FindHandler<IPointerClickHandler>(hit) == click)
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
        if (s.dragStarted)
            if (GameObject* drag = s.dragTarget.get())
                Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(s.data); });
        // A lifted finger leaves whatever it was over.
        UpdateExit(nullptr);
        // Cleared last, since the handlers above still read the press data.
        s.data.pressed.reset();
        s.clickTarget.reset();
        s.dragTarget.reset();
        s.dragStarted = false;
        s.data.dragging = false;
    }
    s.wasPressed = pressed && !wentUp;
}

}  // namespace kr::ui
