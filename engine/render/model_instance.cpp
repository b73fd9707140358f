/*
 * Builds the model's nodes under this object once; an empty path leaves it unbuilt.
 */
#include "engine/render/model_instance.h"

#include "engine/core/game_object.h"
#include "engine/render/model.h"

namespace kr {

KR_REGISTER_COMPONENT(ModelInstance);

void ModelInstance::Awake() {
    if (mBuilt || path.empty()) return;
    mBuilt = true;
    Model::Load(path)->InstantiateNodes(transform());
}

}  // namespace kr
