#pragma once
// Whether two Bullet boxes touch, settled by separating-axis tests where they can settle it,
// so that a contact test need not run GJK and EPA for a pair whose answer is plain. A Bullet
// box is its inner box rounded by its margin, and lies inside its full box:
//   - a gap wider than the tolerance along any axis between the full boxes: apart;
//   - no separating axis between the inner boxes: they overlap, so they touch;
//   - anything else (near misses, rounded corners): unsure, for the full contact test.
// Internal to the physics module.
#include <btBulletCollisionCommon.h>

namespace kr {

enum class BoxTouch { Apart, Touching, Unsure };

BoxTouch ClassifyBoxes(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                       btScalar tolerance);

}  // namespace kr
