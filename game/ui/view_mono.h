#pragma once
// ViewMono<Mediator, ActionType>: the generic view of a screen. Mediator is the screen's
// presenter class, ActionType its action set (action_set.h), whose member names are the
// names of the screen's buttons: a press on "btnContinue" sends ActionType::btnContinue to
// every OnSendMessage listener (the presenter's Execute).
//
//   KR_ACTIONS(PageHomeAction, btnStart, btnGarage)
//   class PageHome final : public ViewMono<PageHomePresenter, PageHomeAction> {
//       KR_VIEW(KVL7, PageHome)
//       void InitPanel() override { ViewMono::InitPanel(); UGUIIndex = ToIndex(UIViewComponent::ROOT); }
//   };
//
// Set-up, once, when the view wakes: add the presenter when the object has none, bind the
// widgets (view_mono_base.h), report buttons that are not actions, InitPanel(), userData -1.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "game/ui/action_set.h"
#include "game/ui/view_mono_base.h"

// Inside a view class: its component type name and the namespace of its qualified name.
#define KR_VIEW(Ns, Type)                                                \
    KR_COMPONENT(Type)                                                   \
    const char* viewNamespace() const override { return #Ns; }

namespace kr {

template <typename Mediator, typename ActionType>
class ViewMono : public ViewMonoBase {
public:
    using ViewDelegate = std::function<void(ActionType action, Object* sender)>;
    using Actions = ActionSet<ActionType>;

    // Receives the screen's actions; the presenter subscribes its Execute.
    std::vector<ViewDelegate> OnSendMessage;

    void Awake() override {
        if (!gameObject()->template GetComponent<Mediator>()) gameObject()->template AddComponent<Mediator>();
        BindWidgets();
        CheckButtonNames([](const std::string& name) { return Actions::Contains(name); });
        InitPanel();
        userData = -1;
    }

    bool HandButton(GameObject* button) override {
        if (OnSendMessage.empty() || !button) return false;
        std::optional<ActionType> action = Actions::Parse(button->name());
        if (!action) {
            CheckButtonNames([](const std::string& name) { return Actions::Contains(name); });
            return false;
        }
        if (!TakePress(button)) return false;
        Send(*action, button);
        return true;
    }

    // Runs every listener with the action.
    void Send(ActionType action, Object* sender) {
        auto listeners = OnSendMessage;  // a listener may subscribe more
        for (auto& fn : listeners)
            if (fn) fn(action, sender);
    }

    void OnDestroy() override {
        OnSendMessage.clear();
        ViewMonoBase::OnDestroy();
    }

protected:
    ViewMono() = default;
    ViewMono(const ViewMono& o) : ViewMonoBase(o) {}

    bool SendBackAction() override {
        std::optional<ActionType> back = Actions::Parse("btnBack");
        if (!back || OnSendMessage.empty()) return false;
        Send(*back, nullptr);
        return true;
    }
};

}  // namespace kr
