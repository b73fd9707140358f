#pragma once
// Left/right mirroring of bones and their local values.
//
// A mirrored clip writes each bone's keys to its counterpart on the other side and
// reflects the values across the figure's YZ plane (x -> -x). Counterparts are found by
// name, per path segment: a separate token L/R/Left/Right (any case, between '_', '.', '-'
// or ' '), an upper-case L or R ending a lower-case word ("HandleL"), or Left/Right as a
// leading or trailing word ("LeftArm", "ArmRight"). Names with no side are their own mirror.
#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace kr {

std::string MirrorBoneName(std::string_view name);

inline Vec3 MirrorPosition(const Vec3& p) { return {-p.x, p.y, p.z}; }
// Reflecting a rotation across the YZ plane keeps its x and w and negates y and z.
inline Quat MirrorRotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }

}  // namespace kr
