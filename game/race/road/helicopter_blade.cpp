/*
 * Turns a rotor by a fixed step per Update, unscaled by frame time.
 */
#include "game/race/road/helicopter_blade.h"

#include "engine/core/transform.h"

namespace kr {

KR_REGISTER_COMPONENT(HelicopterBlade);

void HelicopterBlade::Update() { transform()->Rotate({0.0f, speed, 0.0f}, Transform::Space::Self); }

}  // namespace kr
