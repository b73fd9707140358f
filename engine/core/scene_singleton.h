#pragma once
// SceneSingleton<T>: the one live T of the loaded scenes, for a manager's static accessor.
//
//   static inline SceneSingleton<RunManager> sInstance;
//   RunManager* RunManager::get() { return sInstance.get(); }
//   void RunManager::Awake() { sInstance.Register(this); }
//   void RunManager::OnDestroy() { sInstance.Forget(this); }
//
// get() returns the cached instance, or finds the first T in the loaded scenes and caches it.
// An instance marked for destruction is never returned, though it answers until the end of
// the frame: a manager on its way out takes no new work. A miss is remembered until the
// scene changes, so asking for a manager the scene has not got costs no scan; a T made in
// the middle of a scene is found because it registers itself when it wakes.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace kr {

// Counts the scenes made (loads, and the fresh scene of an engine start or shutdown).
uint64_t SceneChanges();

template <typename T>
class SceneSingleton {
public:
    constexpr SceneSingleton() = default;
    // includeInactive: the search also finds T on inactive objects (screens hidden in place).
    constexpr explicit SceneSingleton(bool includeInactive) : includeInactive_(includeInactive) {}

    T* get() {
        if (T* t = cached_.get(); t && !t->destroyRequested()) return t;
        const uint64_t scene = SceneChanges();
        if (!cached_.id() && missed_ && missScene_ == scene) return nullptr;
        T* found = GameObject::FindObjectOfType<T>(includeInactive_);
        cached_ = found;
        missed_ = found == nullptr;
        missScene_ = scene;
        return found;
    }

    // t is the instance from now on (from its Awake, or from the code that made it).
    void Register(T* t) {
        cached_ = t;
        missed_ = false;
    }
    // t is being destroyed: when it is the instance, the next get() looks again.
    void Forget(const T* t) {
        if (cached_.get() == t) cached_.reset();
        missed_ = false;
    }

private:
    Handle<T> cached_;
    uint64_t missScene_ = 0;
    bool missed_ = false;
    bool includeInactive_ = false;
};

}  // namespace kr
