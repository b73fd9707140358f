#pragma once
// TUSingleton<T>: a manager component that makes itself the first time it is asked for and
// then lives across scene loads (the tutorial manager).
//
//   class TutorialManager final : public TUSingleton<TutorialManager> { ... };
//   TutorialManager::instance()->Get("Start");
//
// instance() returns the cached T, else the first live T of the loaded scenes, else a new
// object named after T carrying a T, whose Init() then runs. A T that wakes while none is
// cached becomes the instance; every T's object survives scene loads, a second one too.
// An engine shutdown destroys them all, so the next start asks afresh.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"

namespace kr {

template <typename T>
class TUSingleton : public Component {
public:
    static T* instance() {
        if (T* t = Live()) return t;
        if (T* found = GameObject::FindObjectOfType<T>()) {
            if (!found->destroyRequested()) {
                Cached() = found;
                return found;
            }
        }
        GameObject* object = GameObject::Create(T::kTypeName);
        T* made = object->template AddComponent<T>();
        Cached() = made;
        made->Init();
        return made;
    }
    // The cached instance without making one: null when none is alive.
    static T* Live() {
        T* t = Cached().get();
        return t && !t->destroyRequested() ? t : nullptr;
    }

    virtual void Init() {}

    void Awake() override {
        if (!Live()) Cached() = static_cast<T*>(this);
        SceneManager::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (Cached().get() == this) Cached().reset();
    }

protected:
    TUSingleton() = default;
    TUSingleton(const TUSingleton& o) : Component(o) {}

private:
    // A handle reads as null once its object is gone, engine shutdown included.
    static Handle<T>& Cached() {
        static Handle<T> cached;
        return cached;
    }
};

}  // namespace kr
