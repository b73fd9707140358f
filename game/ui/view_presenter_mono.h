#pragma once
// ViewPresenterMono<Mediator, View, ActionType>: the generic presenter, one per screen
// class. Instance() returns the live presenter (see SceneSingleton; a hidden screen counts),
// or creates the screen from its UI template (the template name is the qualified class name
// without the namespace and without every "Presenter": KVL7.PageHomePresenter ->
// "PageHome"), hidden, under the view stack's container of its level. Show and hide go to
// the view; the view's actions arrive in Execute.
//
//   class PageHomePresenter final : public ViewPresenterMono<PageHomePresenter, PageHome, PageHomeAction> {
//       KR_PRESENTER(KVL7, PageHomePresenter)
//       void Execute(PageHomeAction a, Object* sender) override { ... }
//   };
//   KR_REGISTER_PRESENTER(KVL7, PageHomePresenter);   // in the .cpp, at global scope
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_singleton.h"
#include "game/ui/presenter_base.h"
#include "game/ui/presenter_registry.h"

// Inside a presenter class: its component type name and its namespace.
#define KR_PRESENTER(Ns, Type)                         \
    KR_COMPONENT(Type)                                 \
    static constexpr const char* kNamespace = #Ns;

namespace kr {

// The template name of a presenter class: "KVL7.ToastCoinsReceivedPresenterR" -> "ToastCoinsReceivedR".
std::string TemplateNameOf(const std::string& qualifiedPresenterName, const std::string& ns);
// Instantiates the screen template of that name (active, in no container yet); null with an
// error line when the template is missing.
GameObject* InstantiateScreen(const std::string& templateName);
// Puts a new screen under the container of its level (or the "PanelRoot" object when the
// scene has no view stack), names it and hides it.
void PlaceScreen(GameObject* screen, PresenterBase* presenter, const std::string& templateName,
                 const std::string& presenterClass);

template <typename Mediator, typename View, typename ActionType>
class ViewPresenterMono : public PresenterBase {
public:
    Handle<View> ViewComponent;

    static Mediator* Instance() {
        if (Mediator* m = instance.get()) return m;
        const std::string qualified = std::string(Mediator::kNamespace) + "." + Mediator::kTypeName;
        const std::string name = TemplateNameOf(qualified, Mediator::kNamespace);
        GameObject* screen = InstantiateScreen(name);
        if (!screen) return nullptr;
        Mediator* m = screen->activeSelf() ? screen->GetComponent<Mediator>() : nullptr;
        if (!m) m = screen->AddComponent<Mediator>();
        instance.Register(m);
        PlaceScreen(screen, m, name, Mediator::kTypeName);
        return instance.get();
    }

    void Awake() override {
        instance.Register(static_cast<Mediator*>(this));
        if (!ViewComponent) ViewComponent = GetComponent<View>();
    }
    void Start() override { InitPanel(); }

    // Subscribes Execute to the view's actions; screens call the base first.
    virtual void InitPanel() {
        View* v = FindView();
        if (!v) return;
        Handle<Mediator> self(static_cast<Mediator*>(this));
        v->OnSendMessage.push_back([self](ActionType a, Object* sender) {
            if (Mediator* m = self.get()) m->Execute(a, sender);
        });
    }
    virtual void Execute(ActionType evt, Object* sender) {
        (void)evt;
        (void)sender;
    }

    void ShowPanel() override {
        if (View* v = FindView()) v->ShowPanel();
    }
    void ShowPanel(int data) override {
        if (View* v = FindView()) v->ShowPanel(data);
    }
    void HidePanel() override {
        if (View* v = FindView()) v->HidePanel();
    }
    AbstractViewUGUI* view() const override { return const_cast<ViewPresenterMono*>(this)->FindView(); }
    View* typedView() { return FindView(); }

    void OnDestroy() override {
        instance.Forget(static_cast<Mediator*>(this));
    }

protected:
    ViewPresenterMono() = default;
    ViewPresenterMono(const ViewPresenterMono& o) : PresenterBase(o) {}

    View* FindView() {
        if (!ViewComponent) ViewComponent = GetComponent<View>();
        return ViewComponent.get();
    }

private:
    static inline SceneSingleton<Mediator> instance{true};
};

}  // namespace kr
