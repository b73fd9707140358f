#pragma once
// Canvas: the root of a UI tree. It scales a layout made for a reference resolution
// (1280 x 720) to the screen: with matchHeight 1 the scale is screenHeight / 720, so a
// 19.5:9 phone gets a wider canvas (1560 units at 2340 x 1080) and a 4:3 tablet a narrower
// one (960 units at 1024 x 768), and widgets anchored to edges follow them. matchHeight 0
// matches width instead; values between blend the two (geometric mean).
//
// Safe area: content is laid out inside the screen minus the display cut-outs. The device
// insets are process-wide (SetSafeAreaInsets, in pixels; the window layer sets them from
// the platform); a canvas with respectSafeArea false (full-screen backgrounds) ignores them.
//
// Screen size comes from engine/render's Screen unless a size is forced (headless tests).
// Canvases draw in ascending sortOrder (equal orders: creation order); a higher one is on
// top and is hit-tested first. A Canvas nested under another canvas's tree is laid out as a
// plain widget of the outer one.
//
// The canvas object's RectTransform, when it has one, is set to cover the canvas rect.
//
// Template JSON: {"type": "Canvas", "sortOrder": 10, "referenceResolution": [1280, 720],
//                 "matchHeight": 1, "respectSafeArea": true}
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace kr::ui {

struct SafeAreaInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
};

class Canvas final : public Component {
    KR_COMPONENT(Canvas)

    int sortOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchHeight = 1.0f;
    bool respectSafeArea = true;

    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    Vec2i screenSize() const;
    // The canvas rectangle in canvas units (origin at the safe area's bottom-left corner).
    UiRect rect() const;
    // Canvas units to screen pixels.
    UiMapping toScreen() const;
    Vec2 ScreenToCanvas(Vec2 screen) const { return toScreen().Inverse(screen); }
    Vec2 CanvasToScreen(Vec2 p) const { return toScreen().Apply(p); }

    // Forces the screen size this canvas lays out for (0, 0 = the renderer's Screen).
    void SetScreenSizeOverride(Vec2i size) { mScreenOverride = size; }
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);
    static const SafeAreaInsets& safeAreaInsets();

    // Enabled canvases that are not inside another canvas, in draw order.
    static std::vector<Canvas*> RootCanvases();
    bool isRootCanvas() const;
    int creationIndex() const { return mCreation; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

private:
    Vec2i mScreenOverride{0, 0};
    int mCreation = 0;
};

}  // namespace kr::ui
