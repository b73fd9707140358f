#pragma once
// EventSystem: turns the primary pointer (engine/input: the first touch, the left mouse
// button counting as one) into pointer events on UI widgets, once per frame after input is
// read (UiSystem runs it before any Update, so game code sees this frame's answers).
//
// Hit test: the laid-out widgets of every canvas, topmost first (higher sortOrder canvases,
// then later in draw order). A widget is a candidate when it is active, has an enabled
// Graphic with raycastTarget, contains the point, and no CanvasGroup above it has alpha 0
// or blocksRaycasts false. The first candidate is the hit; events bubble up from it
// (pointer_events.h).
//
// The race asks two questions so a finger that went down on a widget does not steer:
//   EventSystem::IsPointerOverUI()     the pointer is down (or lifted this frame) over a
//                                      raycast target now
//   EventSystem::PointerBeganOverUI()  the current press (or the one lifted this frame)
//                                      went down over a raycast target
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace kr::ui {

class EventSystem {
public:
    static bool IsPointerOverUI();
    static bool PointerBeganOverUI();
    // Raycast targets under a screen point (pixels, bottom-left), topmost first. Uses the
    // last layout.
    static std::vector<GameObject*> RaycastAll(Vec2 screen);
    static GameObject* RaycastTop(Vec2 screen);

    // The object the current press went down on (null when none).
    static GameObject* pressedObject();
    static GameObject* hoveredObject();
    static GameObject* selectedObject();
    // Selects an object (deselecting the previous one); null clears the selection.
    static void SetSelected(GameObject* g);

    // Movement in pixels before a press becomes a drag.
    static float dragThreshold();
    static void setDragThreshold(float pixels);
    // Runs one frame of events from the engine/input pointer. Called by UiSystem.
    static void Process();
    // One frame from a given pointer state (tests, other pointer sources). A cancelled
    // press (the system took the finger away) ends without a click.
    static void Process(Vec2 position, bool pressed, bool wentDown, bool wentUp, bool cancelled = false);
    // Forgets the press, hover and selection (scene loads, tests).
    static void Reset();
};

}  // namespace kr::ui
