/*
 * Builds the camera matrices with GLM and converts points between world and pixels through eye
 * space, where points ahead have negative z. WorldToScreen and ScreenToWorld undo each other when
 * given the same matrices and size.
 */
#include "engine/render/camera_math.h"

#include <cmath>

namespace kr {

Mat4 ViewMatrix(const Vec3& position, const Quat& rotation) {
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 PerspectiveMatrix(float fovY, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(fovY), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Mat4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * (aspect > 0 ? aspect : 1.0f);
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Vec3 WorldToScreen(const Mat4& view, const Mat4& proj, const Vec3& world, int width, int height) {
    const Vec4 eye = view * Vec4(world, 1.0f);
    Vec4 clip = proj * eye;
    // A point in the camera's own plane has w near 0; the floor avoids dividing by zero.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const Vec3 ndc = Vec3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, -eye.z};
}

Vec3 ScreenToWorld(const Mat4& view, const Mat4& proj, const Vec3& screen, int width, int height) {
    const float nx = width > 0 ? screen.x / width * 2.0f - 1.0f : 0.0f;
    const float ny = height > 0 ? screen.y / height * 2.0f - 1.0f : 0.0f;
    // A point on the pixel's ray at the near plane, then along the ray to the wanted depth.
    const Mat4 invProj = glm::inverse(proj);
    // NDC z of -1 is the near plane, and dividing by w finishes the unprojection.
    Vec4 eyeNear = invProj * Vec4(nx, ny, -1.0f, 1.0f);
    eyeNear /= eyeNear.w;
    Vec3 eye;
    if (std::abs(proj[2][3]) < 1e-6f) {  // orthographic: parallel rays
        eye = Vec3(eyeNear.x, eyeNear.y, -screen.z);
    } else {
        // Perspective rays start at the eye-space origin, so scaling moves along them: a near
        // point at z -0.3 and screen.z 3 give factor 10 and eye z -3.
        eye = Vec3(eyeNear) * (screen.z / -eyeNear.z);
    }
    return Vec3(glm::inverse(view) * Vec4(eye, 1.0f));
}

}  // namespace kr
