#pragma once
// AbstractViewUGUI: the base of every view (a screen's UI component). It carries the
// view's level, its identity on the view stack and the data it was last shown with, and
// the hooks the view stack calls.
//
// The stack's page-level notifications are named StackShowPanel / StackHidePanel here:
// they are separate from a view's own show and hide operations (which take the same
// arguments) and, by design, change nothing on screen.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/ui/panel_level.h"

namespace kr {

class AbstractViewUGUI : public Component {
public:
    bool StackEnabled = true;  // showing and hiding push and pop; SaveStack writes the view
    PanelLevel panelLevel = PanelLevel::PAGE;
    int32_t userData = -1;  // data of the last show; -1 = none
    int32_t UGUIIndex = ToIndex(UIViewComponent::_MAX);

    // Stack hooks, in this order. Defaults: OnEnter opens the view's open/close motions;
    // OnBack closes auto-closing tutorials; the rest do nothing.
    virtual void OnEnter(int data);
    virtual void OnLeave(int data) { (void)data; }
    virtual void OnBack();
    virtual void Home() {}
    virtual void Covered() {}
    virtual void Unfold() {}
    virtual void StackHidePanel(bool stack) { (void)stack; }
    virtual void StackShowPanel(bool stack) { (void)stack; }

    // Whether the screen is shown (its view object is on).
    virtual bool IsVisible() const;

    // The namespace of the view's class ("KVL7" for the game's screens); with typeName()
    // it gives the qualified name "page.bin" stores.
    virtual const char* viewNamespace() const { return "KVL7"; }
    std::string qualifiedName() const;

    void VisitFields(FieldVisitor& f) override;

protected:
    AbstractViewUGUI() = default;
    AbstractViewUGUI(const AbstractViewUGUI&) = default;
};

}  // namespace kr
