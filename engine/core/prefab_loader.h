#pragma once
// Builds object trees from prefab and scene JSON (format in resources.h), and copies trees.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace kr {

class GameObject;

// Components whose reference fields wait for the whole tree to exist.
struct PendingRefs {
    struct Entry {
        ObjectId component;
        const nlohmann::json* fields;
        std::string jsonPath;
    };
    std::vector<Entry> entries;
};

// Deeper nesting, counted through nested prefabs too, is an error: real prefabs stay
// within a dozen levels, and each level costs stack.
inline constexpr int kMaxPrefabDepth = 256;

// Builds a detached tree (in no scene) from one node. asTemplate marks every object as a
// template. Errors name file and JSON path; the node is built as far as it can be.
GameObject* BuildTreeFromJson(const nlohmann::json& node, const std::string& file, const std::string& jsonPath,
                              bool asTemplate, PendingRefs& refs);

// Fills the reference fields. Paths start at root (a prefab), or, when roots holds a whole
// scene, with the name of one of its roots.
void ResolveJsonRefs(const PendingRefs& refs, const std::string& file, const std::vector<GameObject*>& roots,
                     bool pathsFromSceneRoots);

// Deep copy of a tree, detached; references inside the tree point into the copy.
GameObject* CloneTree(const GameObject* source, bool asTemplate);

}  // namespace kr
