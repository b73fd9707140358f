#pragma once
// The geometry that keeps the chase camera's subject in frame: where a point appears from a
// view point, the camera angles that put a point at a wanted place in the frame, and the
// swing of a camera offset round its target.
//
// Directions "in the frame" are camera-space unit vectors: +z straight ahead, +x right, +y up.
#include "engine/math/types.h"
#include "game/camera_fx/view_point.h"

namespace kr {

// Height above the followed racer's origin of the point the camera frames: the rider's chest.
inline constexpr float kRiderFrameHeight = 1.0f;

// Where the rider appears in the frame of view point vp when the racer stands still at the
// view point's centred offset.
Vec3 FrameDirection(const CameraViewPoint& vp);

// Camera Euler angles (pitch, yaw, no roll; degrees, pitch and yaw in (-180, 180]) from eye
// that put `point` at frame direction `dir`. A point too high or low for `dir` from there
// gets the nearest pitch.
Vec3 AimAngles(const Vec3& eye, const Vec3& point, const Vec3& dir);

// The way from direction a to direction b, f of it (both unit vectors): a constant turn.
Vec3 SlerpDirection(const Vec3& a, const Vec3& b, float f);

// Camera offset f of the way from a to b, swinging round the target rather than through it:
// the bearing round the vertical turns the short way, and the distance across the ground and
// the height are lerped. Offsets straight above the target blend in a line.
Vec3 SwingOffset(const Vec3& a, const Vec3& b, float f);

// The offset stretched along itself so that a subject `spread` units across, centred at the
// end of the offset, fits into a view of vertical field fieldView (degrees) with a margin.
Vec3 FitOffset(const Vec3& offset, float spread, float fieldView);

}  // namespace kr
