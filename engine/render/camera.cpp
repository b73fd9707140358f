/*
 * Keeps a registry of enabled cameras and turns each one's fields and transform into the matrices
 * and RenderView that drawing uses. OnEnable and OnDisable maintain the registry, and main
 * searches it in enabling order. Matrices, pixel sizes and aspect are computed afresh on each
 * call, so BuildView and the point conversions agree as long as no field changes in between.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera_math.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace kr {

KR_REGISTER_COMPONENT(Camera);

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// The registry holds raw pointers, so a camera must leave it before it dies; removing one that is
// already gone does nothing.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    // A scene with a camera gets drawn, headless too (by the null backend there).
    Renderer::AttachToEngine();
    auto& list = Cameras();
    // Enabling twice must not list a camera twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { Cameras().erase(std::remove(Cameras().begin(), Cameras().end(), this), Cameras().end()); }

void Camera::VisitFields(FieldVisitor& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClipPlane", nearClipPlane);
    f.Field("farClipPlane", farClipPlane);
    f.Field("orthographic", orthographic);
    f.Field("orthographicSize", orthographicSize);
    f.Field("clearFlags", clearFlags);
    f.Field("backgroundColor", backgroundColor);
    f.Field("depth", depth);
    f.Field("cullingMask", cullingMask);
    f.Field("rect", rect);
}

int Camera::pixelWidth() const {
    const int w = targetTexture ? targetTexture->width() : Screen::width();
    // Adding 0.5 before the cast rounds to nearest: a 1281 pixel target with rect.z 0.5 gives
    // 640.5, then 641. The minimum of 1 keeps aspect from dividing by zero.
    return std::max(1, static_cast<int>(w * std::clamp(rect.z, 0.0f, 1.0f) + 0.5f));
}

int Camera::pixelHeight() const {
    const int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(h * std::clamp(rect.w, 0.0f, 1.0f) + 0.5f));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    return ViewMatrix(t->position(), t->rotation());
}

Mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, or the projection would divide by zero: near 0
    // and far 0 become 0.001 and 0.011.
    const float nearClip = std::max(nearClipPlane, 1e-3f);
    const float farClip = std::max(farClipPlane, nearClip + 1e-2f);
    if (orthographic) return OrthographicMatrix(orthographicSize, aspect(), nearClip, farClip);
    return PerspectiveMatrix(std::clamp(fieldOfView, 1.0f, 179.0f), aspect(), nearClip, farClip);
}

RenderView Camera::BuildView() const {
    RenderView v;
    v.view = viewMatrix();
    v.proj = projectionMatrix();
    v.viewProj = v.proj * v.view;
    v.cameraPos = transform()->position();
    v.cameraForward = transform()->forward();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.width = pixelWidth();
    v.height = pixelHeight();
    v.toTexture = targetTexture != nullptr;
    v.cullingMask = cullingMask;
    v.fog = RenderSettings::fog();
    v.light = RenderSettings::light();
    // A main light replaces the direction, colour and intensity from RenderSettings; anything else
    // in v.light stays.
    if (const Light* sun = Light::main()) {
        v.light.direction = glm::normalize(sun->transform()->forward());
        v.light.color = sun->color;
        v.light.intensity = sun->intensity;
    }
    v.time = Time::time();
    return v;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreen(viewMatrix(), projectionMatrix(), world, pixelWidth(), pixelHeight());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorld(viewMatrix(), projectionMatrix(), screen, pixelWidth(), pixelHeight());
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // Two points one unit of depth apart on the same pixel give the direction in both projections;
    // the origin lies on the near plane, not at the camera.
    const Vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    const Vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

}  // namespace kr
