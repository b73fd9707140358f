#pragma once
// The presenter classes by name, so a saved view stack can be resumed and a screen opened
// by its class name. Every presenter registers under its qualified name
// ("KVL7.PageHomePresenter") and its bare name ("PageHomePresenter"); lookups try the
// qualified names first, then the bare ones.
//
//   KR_REGISTER_PRESENTER(KVL7, PageHomePresenter);   // in the presenter's .cpp, at global scope
#include <functional>
#include <string>
#include <vector>

namespace kr {

class PresenterBase;

struct PresenterClass {
    std::string qualifiedName;
    std::string bareName;
    // The presenter's Instance(): the live one, else one created from its template.
    std::function<PresenterBase*()> instance;
    // Its ShowPanel(int data); empty for a class that has none.
    std::function<void(PresenterBase&, int)> showPanel;
};

class PresenterRegistry {
public:
    static bool Register(PresenterClass cls);
    static const PresenterClass* Find(const std::string& typeName);
    static std::vector<std::string> QualifiedNames();
    // For tests that register classes of their own.
    static void Unregister(const std::string& qualifiedName);
};

}  // namespace kr

#define KR_REGISTER_PRESENTER(Ns, Type)                                                          \
    KR_REGISTER_COMPONENT_IN(Ns, Type);                                                          \
    [[maybe_unused]] static const bool kr_presenter_registered_##Type = ::kr::PresenterRegistry::Register( \
        {#Ns "." #Type, #Type, [] { return static_cast<::kr::PresenterBase*>(Ns::Type::Instance()); }, \
         [](::kr::PresenterBase& p, int data) { p.ShowPanel(data); }})

// Registers a component type of another namespace under its bare type name.
#define KR_REGISTER_COMPONENT_IN(Ns, Type) \
    [[maybe_unused]] static const bool kr_registered_##Type = ::kr::ComponentRegistry::Register<Ns::Type>()
