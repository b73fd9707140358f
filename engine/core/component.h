#pragma once
// Component: behaviour attached to a game object. The engine calls the hooks in this order:
//   Awake       once, when the object is first active (even if the component is disabled)
//   OnEnable    each time it becomes enabled and active
//   Start       once, before its first Update (objects made during a frame start next frame)
//   FixedUpdate on each 0.02 s step of game time, before the physics step
//   Update      once per frame
//   LateUpdate  once per frame, after every Update
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when it is destroyed (end of frame)
// OnTriggerEnter arrives from the physics step, once per new overlap with a trigger.
//
// A concrete component names itself with KR_COMPONENT(Type) inside the class, registers
// with KR_REGISTER_COMPONENT(Type) in its .cpp, and lists its serialised fields in
// VisitFields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace kr {

class GameObject;
class Transform;
class Collider;  // defined by the physics module

class Component : public Object {
public:
    ~Component() override;

    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The per-frame hooks the type declares (FrameHook bits): the frame loop calls only those.
    virtual unsigned frameHooks() const = 0;
    virtual void VisitFields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Delayed calls on game time, named so they can be cancelled. They fire even while the
    // component is disabled, and never after it is destroyed.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Per-frame routines; they stop when the component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;
    // Copies the enabled flag only; the copy belongs to no object until attached.
    Component(const Component& other);

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable called and OnDisable not yet
    int hookSlot_[3] = {-1, -1, -1};  // place in the world's list of each frame hook
};

enum FrameHook : unsigned { kFixedUpdateHook = 1u, kUpdateHook = 2u, kLateUpdateHook = 4u };

// A hook a type inherits from Component unchanged does nothing: the member pointer's class
// tells which it is.
template <typename Fixed, typename Update, typename Late>
constexpr unsigned FrameHookBits() {
    using Base = void (Component::*)();
    return (std::is_same_v<Fixed, Base> ? 0u : kFixedUpdateHook) | (std::is_same_v<Update, Base> ? 0u : kUpdateHook) |
           (std::is_same_v<Late, Base> ? 0u : kLateUpdateHook);
}

// Creates components by type name, for prefab and scene files.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static bool Register(const char* typeName, Factory factory);
    template <typename T>
    static bool Register() {
        return Register(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> Names();
};

}  // namespace kr

#define KR_COMPONENT(Type)                                                               \
public:                                                                                  \
    static constexpr const char* kTypeName = #Type;                                      \
    const char* typeName() const override { return kTypeName; }                          \
    std::unique_ptr<::kr::Component> Clone() const override {                            \
        return std::make_unique<Type>(*this);                                            \
    }                                                                                    \
    unsigned frameHooks() const override {                                               \
        return ::kr::FrameHookBits<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                   decltype(&Type::LateUpdate)>();                       \
    }

#define KR_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool kr_registered_##Type = ::kr::ComponentRegistry::Register<Type>()
