#pragma once
// The one place the left-handed world meets GL's right-handed eye space.
//
// A camera looks along its +z with +y up and +x to its right. The view matrix takes world
// points into the camera's own axes and then flips z, giving GL's convention of looking down
// -z; the handedness changes, so faces that wind clockwise in the world stay clockwise on
// screen (the backend culls with glFrontFace(GL_CW)).
#include "engine/math/types.h"

namespace kr {

Mat4 ViewMatrix(const Vec3& cameraPosition, const Quat& cameraRotation);
Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip);
// halfHeight: half the visible height in world units.
Mat4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip);

// World point to pixels: x right and y up from the bottom-left corner, z the distance in
// front of the camera (negative behind it).
Vec3 WorldToScreen(const Mat4& view, const Mat4& proj, const Vec3& world, int width, int height);
// Pixels (as above) and a distance in front of the camera back to a world point.
Vec3 ScreenToWorld(const Mat4& view, const Mat4& proj, const Vec3& screen, int width, int height);

}  // namespace kr
