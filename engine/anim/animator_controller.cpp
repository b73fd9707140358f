/*
 * Looks up parameters, layers and states by name and translates clip bone paths into a skeleton's
 * own names.
 */
#include "engine/anim/animator_controller.h"

namespace kr {

std::string AnimatorController::SkeletonBonePath(std::string_view clipPath) const {
    if (boneNames.empty()) return std::string(clipPath);
    std::string out;
    size_t start = 0;
    while (start <= clipPath.size()) {
        size_t slash = clipPath.find('/', start);
        std::string_view part = clipPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        std::string_view mapped = part;
        // Matching is against the original segment, so renames do not chain, and the last matching
        // pair wins. With a pair from Hips to Pelvis, "Hips/Spine" becomes "Pelvis/Spine".
        for (const auto& [from, to] : boneNames)
            if (from == part) mapped = to;
        out += mapped;
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return int(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view n) const {
    // Animator passes its callers' layer numbers straight in, so one out of range is answered like
    // an unknown state.
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

}  // namespace kr
