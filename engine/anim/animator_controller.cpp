#include "engine/anim/animator_controller.h"

namespace kr {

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
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

}  // namespace kr
