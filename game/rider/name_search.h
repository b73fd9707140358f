#pragma once
// Depth-first name search used by the rider and weapon set-up: a parent before its
// children, children in order, collecting every transform whose name is wanted, stopping
// once as many were found as names were asked for. Results are in hierarchy order.
#include <initializer_list>
#include <string>
#include <vector>

namespace kr {

class Transform;

std::vector<Transform*> FindTransformsByName(Transform* root, const std::vector<std::string>& names);
// The first descendant (root included) with this name, inactive ones too; null if none.
Transform* FindFirstByName(Transform* root, const std::string& name);

}  // namespace kr
