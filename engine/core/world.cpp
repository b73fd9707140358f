/*
 * Owns the game objects and drives their life: waking, frame hooks, timed calls, routines, scenes
 * and destruction. An object is made by NewObject and joins a scene in Attach; RefreshActive then
 * wakes its components and passes them to Enable, which files them for the frame passes.
 * RequestDestroy only marks and queues, and EndOfFrame does the removal. Hooks may call back in at
 * many points, so shared lists are swapped out, walked by index or flagged instead of being erased
 * from during a walk. Queues hold object ids, resolved at use, since the object may be gone by
 * then.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace kr {

World& World::Get() {
    static World world;
    return world;
}

World::World() {
    dontDestroy_.name_ = "DontDestroyOnLoad";
    dontDestroy_.loaded_ = true;
    NewActiveScene("", -1);
}

GameObject* World::NewObject(std::string name, bool isTemplate) {
    auto g = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    g->isTemplate_ = isTemplate;
    g->worldIndex_ = objects_.size();
    GameObject* raw = g.get();
    objects_.push_back(std::move(g));
    return raw;
}


// A parent's scene overrides the scene argument, and only a parentless object joins roots_. The
// whole tree takes the scene before anything wakes, so an Awake hook finds it on every descendant.
void World::Attach(GameObject* root, Transform* parent, Scene* scene) {
    Transform* t = root->transform();
    if (parent) {
        parent->AttachChild(t, parent->childCount());
        scene = parent->gameObject()->scene();
    } else if (scene) {
        scene->roots_.push_back(root);
    }
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->scene_ = scene;
        for (Transform* c : g->transform()->children()) setScene(c->gameObject());
    };
    setScene(root);
    t->MarkDirty();
    // Only roots need to wait: a child put under a waiting root finds its parent inactive, stays
    // inactive in RefreshActive, and wakes with that root.
    if (deferDepth_ > 0 && !parent) {
        deferredRoots_.push_back(root->id());
        return;
    }
    RefreshActive(root);
}

void World::BeginDeferredActivation() { deferDepth_++; }

void World::EndDeferredActivation() {
    if (deferDepth_ == 0 || --deferDepth_ > 0) return;
    std::vector<ObjectId> roots;
    // Swapped out first, as an Awake may start a deferral of its own. Ids are resolved one by one
    // because the Awake of one root can destroy a later one.
    roots.swap(deferredRoots_);
    for (ObjectId id : roots)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(id))) RefreshActive(g);
}

void World::RefreshActive(GameObject* g) {
    Transform* parent = g->transform()->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    if (!parent && deferDepth_ > 0 &&
        std::find(deferredRoots_.begin(), deferredRoots_.end(), g->id()) != deferredRoots_.end())
        return;
    bool now = g->activeSelf_ && parentActive && g->scene_ != nullptr && !g->isTemplate_;
    // Without a flip the walk ends here: the children depend on this object only through
    // activeInHierarchy_, so their state can't have changed either.
    if (now != g->activeInHierarchy_) {
        g->activeInHierarchy_ = now;
        if (now) {
            // Index loop: Awake may add components to this object.
            for (size_t i = 1; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->destroyRequested()) continue;
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (!g->activeInHierarchy_) return;  // Awake switched the object off again
                if (c->enabled_ && !c->running_) Enable(c);
            }
        } else {
            for (size_t i = 1; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->running_) Disable(c);
                // Routines end for good when the object goes inactive; switching off just the
                // component leaves them running. Delayed calls are not touched here.
                for (auto& r : routines_)
                    if (r.owner == c->id()) r.stopped = true;
            }
        }
        std::vector<Transform*> children = g->transform()->children();
        for (Transform* child : children) RefreshActive(child->gameObject());
    }
}

void World::ComponentAdded(Component* c) {
    GameObject* g = c->gameObject_;
    if (!g->activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && g->activeInHierarchy_ && !c->running_ && !c->destroyRequested()) Enable(c);
}

void World::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->gameObject_;
    if (!g || !g->activeInHierarchy_ || !c->awoken_) return;
    if (c->enabled_ && !c->running_) Enable(c);
    if (!c->enabled_ && c->running_) Disable(c);
}

void World::Enable(Component* c) {
    c->running_ = true;
    const unsigned hooks = c->frameHooks();
    for (int h = 0; h < 3; ++h) {
        // Bit h selects hooked_[h]: 0 FixedUpdate, 1 Update, 2 LateUpdate. A mask of 5 files the
        // component in lists 0 and 2.
        if (!(hooks & (1u << h))) continue;
        c->hookSlot_[h] = static_cast<int>(hooked_[h].size());
        hooked_[h].push_back(c);
    }
    // Switching off and on before the first Start queues the id twice; RunStarts drops the second
    // through started_.
    if (!c->started_) pendingStart_.push_back(c->id());
    c->OnEnable();
}

void World::Disable(Component* c) {
    c->running_ = false;
    for (int h = 0; h < 3; ++h) {
        std::vector<Component*>& list = hooked_[h];
        const int slot = c->hookSlot_[h];
        // The slot is nulled, not erased, because a pass may be walking the list by index;
        // EndOfFrame closes the gaps.
        if (slot >= 0 && slot < static_cast<int>(list.size()) && list[size_t(slot)] == c) list[size_t(slot)] = nullptr;
        c->hookSlot_[h] = -1;
    }
    c->OnDisable();
}

void World::RootChanged(GameObject* g, Transform* oldParent) {
    Transform* parent = g->transform()->parent();
    Scene* scene = parent ? parent->gameObject()->scene_ : g->scene_;
    // Has to come before scene_ changes, because RemoveRoot looks in the root list of the scene
    // the object still names.
    if (!oldParent && parent) RemoveRoot(g);
    if (parent && scene != g->scene_) {
        std::function<void(GameObject*)> setScene = [&](GameObject* o) {
            o->scene_ = scene;
            for (Transform* c : o->transform()->children()) setScene(c->gameObject());
        };
        setScene(g);
    }
    if (oldParent && !parent && g->scene_) g->scene_->roots_.push_back(g);
    RefreshActive(g);
}

void World::RemoveRoot(GameObject* g) {
    if (!g->scene_) return;
    auto& roots = g->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
}

void World::RequestDestroy(Object* o, float delaySeconds) {
    if (o->destroyRequested_) return;
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Log::Error("Destroy: a Transform can't be destroyed; destroy its game object \"{}\"",
                   t->gameObject() ? t->gameObject()->name() : "");
        return;
    }
    if (delaySeconds <= 0.0f) {
        ++Object::destroyMarks_;
        std::function<void(Object*)> mark = [&](Object* obj) {
            obj->destroyRequested_ = true;
            if (auto* g = dynamic_cast<GameObject*>(obj)) {
                for (auto& c : g->components_) c->destroyRequested_ = true;
                for (Transform* child : g->transform()->children()) mark(child->gameObject());
            }
        };
        mark(o);
    }
    // Due times are absolute: a delay of 2 at time 10 gives 12, and a negative delay counts as 0.
    // A delayed request leaves the object unmarked, so a later immediate request still gets
    // through.
    destroyQueue_.push_back({o->id(), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
}

void World::DestroyNow(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyTree(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroy: a Transform can't be destroyed; destroy its game object");
            return;
        }
        DestroyComponent(c);
    }
}

void World::DestroyTree(GameObject* g) {
    ++Object::destroyMarks_;
    std::function<void(GameObject*)> mark = [&](GameObject* obj) {
        obj->destroyRequested_ = true;
        for (auto& c : obj->components_) c->destroyRequested_ = true;
        for (Transform* child : obj->transform()->children()) mark(child->gameObject());
    };
    mark(g);
    std::vector<Transform*> children = g->transform()->children();
    for (Transform* child : children) DestroyTree(child->gameObject());
    for (size_t i = g->components_.size(); i-- > 1;) {
        Component* c = g->components_[i].get();
        if (c->running_) Disable(c);
        // A component that never awoke gets no OnDestroy, and clearing awoken_ first keeps it to
        // one call.
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    if (Transform* parent = g->transform()->parent())
        parent->DetachChild(g->transform());
    else
        RemoveRoot(g);
    size_t index = g->worldIndex_;
    if (index < objects_.size() && objects_[index].get() == g) {
        std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
        // The last object fills the gap: with 5 objects and index 1, the one at 4 moves to 1 and
        // takes that as its worldIndex_. doomed is freed only at the end of the block, when
        // objects_ is consistent again.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->worldIndex_ = index;
        }
        objects_.pop_back();
    }
}

void World::DestroyComponent(Component* c) {
    GameObject* g = c->gameObject_;
    ++Object::destroyMarks_;
    c->destroyRequested_ = true;
    if (c->running_) Disable(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    if (!g) return;
    auto& list = g->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
    }
}

void World::RunStarts() {
    std::vector<ObjectId> batch;
    batch.swap(pendingStart_);
    for (ObjectId id : batch) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        // A component disabled before its Start is dropped here and queued again by its next
        // Enable.
        if (!c || !c->running_ || c->started_ || c->destroyRequested()) continue;
        c->started_ = true;
        c->Start();
    }
}

// Components enabled during a pass are appended and skipped: they have not started yet.
#define KR_RUN_PASS(list, hook)                           \
    for (size_t i = 0, n = list.size(); i < n; ++i) {     \
        Component* c = list[i];                           \
        if (c && c->started_ && c->running_) c->hook();   \
    }

// Enable may append during a pass and move the storage, so passes go by index up to the size at
// the start.
void World::RunFixedUpdate() { KR_RUN_PASS(hooked_[0], FixedUpdate) }
void World::RunUpdate() { KR_RUN_PASS(hooked_[1], Update) }
void World::RunLateUpdate() { KR_RUN_PASS(hooked_[2], LateUpdate) }
#undef KR_RUN_PASS

void World::RunScheduled() {
    double now = Time::timeAsDouble();
    for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (!Object::Resolve(e.owner)) {
            e.cancelled = true;
            continue;
        }
        if (now + 1e-9 < e.due) continue;
        // Copied since fn may grow invokes_ and invalidate e. The entry is rescheduled or
        // cancelled before the call, so a cancel made inside fn is not overwritten.
        std::function<void()> fn = e.fn;
        // A repeat counts from the due time, not from now, and fires once per pass: due 1.0,
        // repeat 0.5 and now 1.7 leave it due at 1.5, so the next pass fires again.
        if (e.repeat > 0.0f)
            e.due += e.repeat;
        else
            e.cancelled = true;
        fn();  // may add or cancel entries: touch invokes_ only by index from here on
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());

    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        if (routines_[i].stopped) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(routines_[i].owner));
        if (!owner || owner->destroyRequested() || !owner->gameObject()->activeInHierarchy()) {
            routines_[i].stopped = true;
            continue;
        }
        // Moved out because a step may add routines and reallocate routines_. The entry stays in
        // place, so StopRoutine can still flag it.
        Routine r = std::move(routines_[i].routine);
        bool alive = r.Step();
        routines_[i].routine = std::move(r);
        if (!alive) routines_[i].stopped = true;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.stopped; }),
                    routines_.end());
}

void World::EndOfFrame() {
    // Destroys can trigger destroys (OnDestroy): repeat until the frame's list is empty.
    for (int round = 0; round < 16; ++round) {
        double now = Time::timeAsDouble();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (const auto& p : destroyQueue_) (p.due <= now + 1e-9 ? due : later).push_back(p);
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (const auto& p : due) {
            if (Object* o = Object::Resolve(p.id)) DestroyNow(o);
        }
    }
    // Runs after the destroys so their nulls go too. Positions shift, so slots are renumbered: in
    // [first, null, second], the second goes from 2 to 1.
    for (int h = 0; h < 3; ++h) {
        std::vector<Component*>& list = hooked_[h];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlot_[h] = static_cast<int>(i);
    }
}

void World::AddInvoke(Component* owner, const std::string& name, double due, float repeat, std::function<void()> fn) {
    invokes_.push_back({owner->id(), name, due, repeat, std::move(fn)});
}

void World::CancelInvoke(const Component* owner, const std::string* name) {
    // Flagged rather than erased, as RunScheduled may be in the middle of the list. A null name
    // cancels everything of this owner.
    for (auto& e : invokes_)
        if (e.owner == owner->id() && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.owner == owner->id() && (!name || e.name == *name)) return true;
    return false;
}

RoutineId World::AddRoutine(Component* owner, Routine routine) {
    RoutineId id = nextRoutineId_++;
    // Runs at once up to its first wait.
    if (!routine.Step()) return id;
    routines_.push_back({owner->id(), id, std::move(routine)});
    return id;
}

// Id 0 stands for all routines of the owner; real ids start at 1.
void World::StopRoutine(const Component* owner, RoutineId id) {
    for (auto& r : routines_)
        if (r.owner == owner->id() && (id == 0 || r.id == id)) r.stopped = true;
}

void World::MoveToScene(GameObject* g, Scene* scene) { g->scene_ = scene; }

Scene* World::NewActiveScene(const std::string& name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->buildIndex_ = buildIndex;
    s->loaded_ = true;
    // SceneSingleton compares this count, so a remembered miss lapses with each new scene.
    ++sceneChanges_;
    activeScene_ = s.get();
    scenes_.push_back(std::move(s));
    return activeScene_;
}

// The roots go before the Scene does, since their objects point to it. If this was the active
// scene, there is none until NewActiveScene runs.
void World::UnloadScene(Scene* scene) {
    if (!scene || scene == &dontDestroy_) return;
    while (!scene->roots_.empty()) DestroyTree(scene->roots_.back());
    scene->loaded_ = false;
    if (activeScene_ == scene) activeScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; }),
                  scenes_.end());
}

void World::Clear() {
    while (!objects_.empty()) {
        // Climbing to the top makes each turn of the loop remove a whole tree, children first,
        // templates included.
        GameObject* g = objects_.back().get();
        while (g->transform()->parent()) g = g->transform()->parent()->gameObject();
        DestroyTree(g);
    }
    for (auto& list : hooked_) list.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    invokes_.clear();
    routines_.clear();
    scenes_.clear();
    dontDestroy_.roots_.clear();
    activeScene_ = nullptr;
    NewActiveScene("", -1);
}

size_t World::objectCount() const { return objects_.size(); }

}  // namespace kr
