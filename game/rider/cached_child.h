#pragma once
// CachedChild<T>: GetComponentInChildren<T>() for something asked every frame. The found
// component is kept and only checked (alive, active, still under the root) instead of
// walking the racer's whole tree again; a racer carries one of each, so the first found
// stays the one a search would find.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace kr {

template <typename T>
class CachedChild {
public:
    T* Get(const GameObject* root) {
        if (!root) return nullptr;
        T* found = mFound.get();
        if (found && StillUnder(root, found)) return found;
        found = root->GetComponentInChildren<T>();
        mFound = found;
        return found;
    }

private:
    static bool StillUnder(const GameObject* root, const T* c) {
        if (c->destroyRequested() || !c->gameObject()->activeInHierarchy()) return false;
        const Transform* top = root->transform();
        for (const Transform* t = c->transform(); t; t = t->parent())
            if (t == top) return true;
        return false;
    }

    Handle<T> mFound;
};

}  // namespace kr
