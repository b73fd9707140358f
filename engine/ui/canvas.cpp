/*
 * Keeps a list of enabled canvases and works out how each maps its own units to screen pixels.
 * Awake numbers a canvas, OnEnable and OnDisable add and remove it, and RootCanvases filters and
 * sorts the list. The scale, mapping and rect are computed on each call, so changes to the screen,
 * insets or fields need no refresh.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(Canvas);

namespace {

std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> list;
    return list;
}
int& NextCreation() {
    static int n = 0;
    return n;
}
SafeAreaInsets& Insets() {
    static SafeAreaInsets insets;
    return insets;
}

}  // namespace

Canvas::Canvas(const Canvas& o)
    : Component(o),
      sortOrder(o.sortOrder),
      referenceResolution(o.referenceResolution),
      matchHeight(o.matchHeight),
      respectSafeArea(o.respectSafeArea),
      mScreenOverride(o.mScreenOverride) {}

// Also covers a canvas destroyed while still listed, which would otherwise leave a dangling
// pointer.
Canvas::~Canvas() { std::erase(Live(), this); }

void Canvas::Awake() {
    mCreation = ++NextCreation();
    UiSystem::AttachToEngine();
}

void Canvas::OnEnable() {
    // A second entry would make RootCanvases return the same canvas twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Canvas::OnDisable() { std::erase(Live(), this); }

Vec2i Canvas::screenSize() const {
    if (mScreenOverride.x > 0 && mScreenOverride.y > 0) return mScreenOverride;
    return {Screen::width(), Screen::height()};
}

float Canvas::scaleFactor() const {
    const Vec2i s = screenSize();
    const float byWidth = referenceResolution.x > 0 ? s.x / referenceResolution.x : 1.0f;
    const float byHeight = referenceResolution.y > 0 ? s.y / referenceResolution.y : 1.0f;
    // Logarithms need positive input, so a screen with a zero side falls back to a scale of 1.
    if (byWidth <= 0 || byHeight <= 0) return 1.0f;
    // Blend in log space so a half match sits between the two scales fairly.
    const float m = std::clamp(matchHeight, 0.0f, 1.0f);
    // A 2560x720 screen with a 1280x720 reference gives scales 2 and 1; a half match yields
    // sqrt(2), about 1.414. Scales of 2 and 0.5 cancel to 1.
    return std::exp(std::log(byWidth) * (1.0f - m) + std::log(byHeight) * m);
}

UiMapping Canvas::toScreen() const {
    const float k = scaleFactor();
    const SafeAreaInsets in = respectSafeArea ? Insets() : SafeAreaInsets{};
    return {{k, k}, {in.left, in.bottom}};
}

UiRect Canvas::rect() const {
    const Vec2i s = screenSize();
    const float k = scaleFactor();
    const SafeAreaInsets in = respectSafeArea ? Insets() : SafeAreaInsets{};
    // Insets are screen pixels, so they come off before dividing by the scale: 1920 pixels without
    // insets at scale 1.5 are 1280 units. Insets larger than the screen give zero, not a negative
    // size.
    const float w = std::max(0.0f, s.x - in.left - in.right);
    const float h = std::max(0.0f, s.y - in.bottom - in.top);
    return {0, 0, w / k, h / k};
}

void Canvas::SetSafeAreaInsets(const SafeAreaInsets& insets) { Insets() = insets; }
const SafeAreaInsets& Canvas::safeAreaInsets() { return Insets(); }

bool Canvas::isRootCanvas() const {
    // A disabled canvas above doesn't count, so a nested canvas becomes a root when those above it
    // are disabled.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Live())
        if (c->isActiveAndEnabled() && !c->gameObject()->isTemplate() && c->isRootCanvas()) out.push_back(c);
    // Lower sortOrder comes first, and ties go to the canvas that woke earlier, so the result
    // doesn't depend on the order of enabling.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->mCreation < b->mCreation;
    });
    return out;
}

void Canvas::VisitFields(FieldVisitor& f) {
    f.Field("sortOrder", sortOrder);
    f.Field("referenceResolution", referenceResolution);
    f.Field("matchHeight", matchHeight);
    f.Field("respectSafeArea", respectSafeArea);
}

}  // namespace kr::ui
