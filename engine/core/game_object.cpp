/*
 * Creates game objects, attaches components to them and finds live objects by name, path or tag.
 * The object owns its components, while World is told of each new component and each change of the
 * active flag. The searches share ForEachLiveObject as their filter, except for paths, which start
 * from the scene roots.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace kr {

GameObject::GameObject(std::string name) {
    setName(std::move(name));
    auto t = std::make_unique<Transform>();
    // The transform is wired up by hand because AddComponent refuses a Transform.
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Components are popped newest first, and slot 0 goes last with the vector itself.
GameObject::~GameObject() {
    // Components go before the transform they may still refer to.
    while (components_.size() > 1) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    // A child made under a template becomes a template too, and a child joins its parent's scene
    // instead of the active one.
    bool asTemplate = parent && parent->gameObject()->isTemplate();
    GameObject* g = w.NewObject(std::move(name), asTemplate);
    w.Attach(g, parent, parent ? parent->gameObject()->scene() : w.activeScene());
    return g;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("\"{}\": layer {} is outside 0..31", name(), layer);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Called after the own flag has changed. activeInHierarchy_ is not written here.
    World::Get().RefreshActive(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("\"{}\" already has its Transform", name());
        return nullptr;
    }
    Component* raw = component.get();
    // The owner is set and the component stored before World hears of it, so code run from
    // ComponentAdded can already reach the object and find the component on it.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().ComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("\"{}\": no component type named \"{}\"", name(), typeName);
        return nullptr;
    }
    return AddComponent(std::move(c));
}

void GameObject::ForEachLiveObject(const std::function<void(GameObject*)>& fn) {
    World::Get().ForEachObject([&](GameObject* g) {
        // Inactive objects pass this filter, so callers that want active ones must test for that
        // themselves.
        if (!g->isTemplate_ && !g->destroyRequested() && g->scene_) fn(g);
    });
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // Only the first slash splits here: "Root/Arm/Hand" looks for a root named "Root" and hands
    // "Arm/Hand" to Transform::Find.
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        for (Scene* s : {World::Get().activeScene(), World::Get().dontDestroyScene()}) {
            if (!s) continue;
            for (GameObject* r : s->GetRootGameObjects()) {
                // Root names may repeat, so a root without an active match does not end the
                // search. The active scene is tried before the don't-destroy scene.
                if (r->name() != rootName || !r->activeInHierarchy()) continue;
                if (Transform* t = r->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
                    return t->gameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject* g) {
        // The visit can't be stopped early, so the first match is kept and later objects fall
        // through.
        if (!found && g->activeInHierarchy() && g->name() == nameOrPath) found = g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject* g) {
        if (!found && g->activeInHierarchy() && g->tag() == tag) found = g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLiveObject([&](GameObject* g) {
        // Unlike FindWithTag, this keeps every active match, in visiting order.
        if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    });
    return out;
}

}  // namespace kr
