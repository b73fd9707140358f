#include "game/ui/abstract_view_ugui.h"

#include "engine/core/game_object.h"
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

void AbstractViewUGUI::VisitFields(FieldVisitor& f) {
    f.Field("StackEnabled", StackEnabled);
    f.Field("panelLevel", panelLevel);
}

}  // namespace kr
