#pragma once
// The UI toolkit in one include, and its manual.
//
// A UI is a tree of GameObjects under a Canvas; each UI object carries a RectTransform
// beside its Transform (the Transform stays the hierarchy). UiSystem lays the tree out
// top-down every frame, runs the EventSystem on the primary pointer before any Update,
// advances tweens after the Updates and draws every canvas through the 2D pass after the
// 3D frame. A subtree stops at an inactive object or at one without a RectTransform.
//
//   GameObject* root = GameObject::Create("Canvas");
//   root->AddComponent<ui::Canvas>();                 // 1280 x 720 layout, height matched
//   root->AddComponent<ui::RectTransform>();
//   GameObject* b = GameObject::Create("btnStart", root->transform());
//   auto* rt = b->AddComponent<ui::RectTransform>();
//   rt->SetAnchor({0.5f, 0});  rt->pivot = {0.5f, 0};  rt->anchoredPosition = {0, 40};
//   rt->sizeDelta = {320, 96};
//   b->AddComponent<ui::Image>()->SetSpriteRef("Atlas/CommonAtlas:btn_green");
//   b->AddComponent<ui::Button>()->AddOnClick([] { ... });
//
// Coordinates: canvas units and screen pixels both have their origin at the bottom-left,
// +y up (as engine/input's touches). Components and what they are for:
//   rect_transform.h    anchors, pivot, size and position; computed rects
//   canvas.h            reference-resolution scaling, safe area, sort order
//   canvas_group.h      alpha / interactable / raycast blocking of a subtree
//   graphic.h           base of drawn things: colour, raycastTarget, tint
//   image.h             sprites: simple, sliced, filled (bars, dials)
//   text.h              labels with outline or shadow
//   button.h            click target with tint and onClick listeners
//   slider.h            a value dragged along a bar
//   input_field.h       editable text, caret, onEndEdit
//   pointer_events.h    handler interfaces for your own components
//   event_system.h      hit tests, the race's "is this finger on the UI" questions
//   tween.h             eased position, scale, fade, fill, colour and float tweens
//   open_close_motion.h view open/close motions (ui_motion.h includes both)
//   press_motion.h      button press motion with its rewind-end notification
//   translucent_image.h blurred, dimmed copy of the 3D view behind a panel (image_blur.h)
//   collect_items_effect.h  coins or diamonds flying into a counter
//   sprite_ref.h        "Atlas/Name:sprite" references used by templates
//   ui_system.h         the frame-loop hooks
// All of it lives in namespace kr::ui; component type names in template JSON are the bare
// class names ("RectTransform", "Image", "Text", "Button", ...).
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/collect_items_effect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/translucent_image.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_motion.h"
#include "engine/ui/ui_system.h"
