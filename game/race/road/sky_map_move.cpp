/*
 * Follows the user's z each frame; without a user the backdrop stands at z 200.
 */
#include "game/race/road/sky_map_move.h"

#include "engine/core/transform.h"
#include "game/race/road/road_user.h"

namespace kr {

KR_REGISTER_COMPONENT(SkyMapMove);

void SkyMapMove::Update() { transform()->setPosition({0.0f, 0.0f, RoadUser::Z() + MOVE_DISTANCE}); }

}  // namespace kr
