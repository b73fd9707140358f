/*
 * Holds an object's components in one owning list with the transform first, and answers typed
 * lookups by trying dynamic_cast on each entry. Searches through the hierarchy repeat that lookup
 * along the transform's children or parents, and global searches run it over the live objects.
 * Components waiting to be destroyed are skipped by the typed lookups. The bodies of Component's
 * own lookup templates are here too, because they need the complete GameObject type.
 */
#pragma once
// GameObject: a named thing in a scene with a tag, a layer (0-31), an active flag, a
// Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace kr {

class Scene;

class GameObject final : public Object {
public:
    // Makes an active object in the active scene, under parent when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // A template loaded by Resources: never updated, only copied by Instantiate.
    bool isTemplate() const { return isTemplate_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // T can't be deduced from an argument, so this call picks the overload taking a
        // unique_ptr, which does the attaching. The raw pointer is taken first because the move
        // empties c; the object keeps the ownership.
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // By registered type name; null with an error line when the type is unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        // The cast also matches base classes, and the first match in list order wins.
        // GetComponent<Component>() therefore gives the transform, which sits in slot 0.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // Searches this object first, then its children depth-first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch unless includeInactive is set.
        // Templates are let through whatever their active state, so prefab contents can be
        // searched before they are copied.
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is passed down the recursion, so results are appended in place and not merged
        // level by level.
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        // Starts at this object, so its own component wins over one on a parent. Inactive objects
        // are searched as well, unlike in the child searches. The walk ends at the root, whose
        // transform has no parent.
        for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // The unfiltered list: it includes the transform and components already marked for
    // destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object in the loaded scenes by name, or by path "Root/Child".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachLiveObject([&](GameObject* g) {
            // Once something is found, the remaining visits return at once. An object without a T
            // leaves found null, so the search goes on.
            if (found || (!includeInactive && !g->activeInHierarchy())) return;
            found = g->GetComponent<T>();
        });
        return found;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachLiveObject([&](GameObject* g) {
            if (!includeInactive && !g->activeInHierarchy()) return;
            // An object carrying several components of type T adds each of them.
            for (T* t : g->GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    static void ForEachLiveObject(const std::function<void(GameObject*)>& fn);

private:
    friend class World;
    friend class Transform;
    // Private, so outside code goes through Create, which also registers the object with World and
    // attaches it to a scene.
    explicit GameObject(std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        // Adds an object's own matches before those of its children, which gives parents first and
        // depth-first order.
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    // Not an owner: it points at the component in slot 0, so that entry must stay in place for the
    // object's whole life.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a newly built object is missed by
    // active-only searches until this is set.
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    Scene* scene_ = nullptr;
    size_t worldIndex_ = 0;
};

// Matches the RefResolver signature, so FieldVisitor can store a plain function pointer for
// Handle<T> and the reader needs no knowledge of T. A target without the wanted component gives
// null.
template <typename T>
Object* ResolveRefAs(GameObject* target) {
    if (!target) return nullptr;
    // A GameObject is not a component, so GetComponent could never find it and the target itself
    // is returned.
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return target->transform();
    } else {
        return target->GetComponent<T>();
    }
}

// These four forward to the owning object. A component not yet attached has none, and gets null or
// an empty vector.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace kr
