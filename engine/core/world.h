#pragma once
// World: the engine's bookkeeping behind GameObject, Component and SceneManager: who owns
// which object, who runs this frame, what is due to be destroyed, delayed calls and routines.
// Game code never uses it directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace kr {

class Component;
class GameObject;
class Transform;

class World {
public:
    static World& Get();

    // Objects
    GameObject* NewObject(std::string name, bool isTemplate);
    // Puts a detached tree into a scene as a root (or under parent) and runs its
    // Awake/OnEnable hooks when it is active.
    void Attach(GameObject* root, Transform* parent, Scene* scene);
    // Recomputes activeInHierarchy under g and runs OnEnable/OnDisable where it flips.
    void RefreshActive(GameObject* g);
    void ComponentAdded(Component* c);
    void ComponentEnabledChanged(Component* c);
    void RootChanged(GameObject* g, Transform* oldParent);
    template <typename Fn>
    void ForEachObject(Fn&& fn) {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]) fn(objects_[i].get());
    }

    // Destroying
    void RequestDestroy(Object* o, float delaySeconds);
    void DestroyNow(Object* o);

    // Frame stages
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunScheduled();
    void RunLateUpdate();
    void EndOfFrame();

    // Delayed calls and routines
    void AddInvoke(Component* owner, const std::string& name, double due, float repeat, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineId id);

    // Scenes
    Scene* activeScene() { return activeScene_; }
    Scene* dontDestroyScene() { return &dontDestroy_; }
    void MoveToScene(GameObject* g, Scene* scene);
    Scene* NewActiveScene(const std::string& name, int buildIndex);
    // How many scenes have been made: it changes with every load and every Clear.
    uint64_t sceneChanges() const { return sceneChanges_; }
    void UnloadScene(Scene* scene);

    // While deferred, roots attached to a scene wake only at EndDeferredActivation, so a
    // scene's Awake hooks see every object of the scene.
    void BeginDeferredActivation();
    void EndDeferredActivation();

    // Everything goes: all objects destroyed with their hooks, lists emptied.
    void Clear();
    size_t objectCount() const;

private:
    World();
    void DestroyTree(GameObject* g);
    void DestroyComponent(Component* c);
    void Disable(Component* c);
    void Enable(Component* c);
    void RemoveRoot(GameObject* g);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Running components that declare each frame hook, in the order they were enabled;
    // nulls are removed at the end of the frame.
    std::vector<Component*> hooked_[3];
    std::vector<ObjectId> pendingStart_;
    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;

    struct InvokeEntry {
        ObjectId owner;
        std::string name;
        double due;
        float repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
    struct RoutineEntry {
        ObjectId owner;
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    uint64_t sceneChanges_ = 0;
    Scene dontDestroy_;
    int deferDepth_ = 0;
    std::vector<ObjectId> deferredRoots_;
};

}  // namespace kr
