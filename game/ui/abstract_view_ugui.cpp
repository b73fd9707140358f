/*
 * Supplies the default behaviour of a view: opening its motions, closing tutorials on back, and
 * reading or writing its stack settings. The level travels as a name and is turned back into the
 * enum afterwards.
 */
#include "game/ui/abstract_view_ugui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_motion.h"
#include "game/ui/tutorial_gate.h"

namespace kr {

void AbstractViewUGUI::OnEnter(int data) {
    (void)data;
    ui::UIOpenCloseMotion::OpenGroup(UGUIIndex);
}

void AbstractViewUGUI::OnBack() { TutorialGate::CloseTutorialAuto(false); }

bool AbstractViewUGUI::IsVisible() const { return gameObject() && gameObject()->activeSelf(); }

std::string AbstractViewUGUI::qualifiedName() const {
    const char* ns = viewNamespace();
    return (ns && *ns) ? std::string(ns) + "." + typeName() : std::string(typeName());
}

namespace {
// The order has to match PanelLevel, because the index is cast straight to it.
const char* const kLevelNames[] = {"PAGE", "LAYER", "POP", "TOAST"};
}  // namespace

void AbstractViewUGUI::VisitFields(FieldVisitor& f) {
    f.Field("StackEnabled", StackEnabled);
    const int current = static_cast<int>(panelLevel);
    // Offers the current level's name to the visitor, which may replace it; a value out of range
    // is offered as PAGE.
    std::string level = (current >= 0 && current < 4) ? kLevelNames[current] : "PAGE";
    f.Field("panelLevel", level);
    for (int i = 0; i < 4; ++i)
        if (level == kLevelNames[i]) {
            panelLevel = static_cast<PanelLevel>(i);
            return;
        }
    // Reached only for an unknown name; panelLevel keeps its earlier value.
    Log::Error("{}: panelLevel \"{}\" is not PAGE, LAYER, POP or TOAST", typeName(), level);
}

}  // namespace kr
