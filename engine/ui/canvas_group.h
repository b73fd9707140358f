#pragma once
// CanvasGroup: draw alpha and input switches for a whole subtree. Alphas of nested groups
// multiply. A subtree whose group alpha is 0, or whose group has blocksRaycasts false, is
// invisible to hit tests; interactable false makes its buttons, sliders and fields ignore
// presses (they still block what is under them).
//
// Template JSON: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}
#include "engine/core/component.h"

namespace kr::ui {

class CanvasGroup final : public Component {
    KR_COMPONENT(CanvasGroup)

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void VisitFields(FieldVisitor& f) override {
        f.Field("alpha", alpha);
        f.Field("interactable", interactable);
        f.Field("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace kr::ui
