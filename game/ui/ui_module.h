#pragma once
// UIModule: marks a named sub-element of a screen ("module...", "panel...", "part...") that
// the view turns on and off as a unit, with an optional "selected" mark child.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

class UIModule : public Component {
    KR_COMPONENT(UIModule)

public:
    Handle<GameObject> mSelect;  // the "selected" child found by Select, cached

    UIModule() = default;
    UIModule(const UIModule&) = default;

    void SetActive(bool active);
    bool IsVisible() const;
    // Turns the child named "selected" of this module (else of its parent) on or off.
    void Select(bool select);
};

class UIPanel : public UIModule {
    KR_COMPONENT(UIPanel)
};

class UIPart : public UIModule {
    KR_COMPONENT(UIPart)
};

}  // namespace kr
