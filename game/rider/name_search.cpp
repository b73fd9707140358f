/*
 * Collects transforms by name with a recursive walk that fills one shared list; the single-name
 * lookup is the same walk asked for one name.
 */
#include "game/rider/name_search.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace kr {

namespace {

// The quota counts matches, not distinct names: asked for "A" and "B" in a tree with two "A"
// before its "B", it returns both "A" and stops.
void Walk(Transform* t, const std::vector<std::string>& names, std::vector<Transform*>& out) {
    if (out.size() >= names.size()) return;
    if (std::find(names.begin(), names.end(), t->gameObject()->name()) != names.end()) out.push_back(t);
    for (Transform* child : t->children()) {
        if (out.size() >= names.size()) return;
        Walk(child, names, out);
    }
}

}  // namespace

std::vector<Transform*> FindTransformsByName(Transform* root, const std::vector<std::string>& names) {
    std::vector<Transform*> out;
    if (root && !names.empty()) Walk(root, names, out);
    return out;
}

Transform* FindFirstByName(Transform* root, const std::string& name) {
    const std::vector<Transform*> found = FindTransformsByName(root, {name});
    return found.empty() ? nullptr : found.front();
}

}  // namespace kr
