#pragma once
// Camera: draws the scene from its transform, looking along +z with +y up. Cameras draw in
// ascending depth; those with a target texture draw before the screen cameras.
//   {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 400,
//    "clearFlags": 0, "backgroundColor": [0.5,0.7,0.9,1]}
// clearFlags: 0 sky gradient, 1 solid colour, 2 depth only, 3 nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_view.h"

namespace kr {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
    KR_COMPONENT(Camera)
public:
    enum class ClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    int cullingMask = -1;  // one bit per layer
    Vec4 rect{0, 0, 1, 1};  // viewport: x, y, width, height as fractions of the target
    RenderTexturePtr targetTexture;  // null: the screen

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& f) override;

    // Pixel size of what this camera draws into (its viewport rect applied).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // The per-frame view handed to every drawing pass.
    RenderView BuildView() const;

    // Pixels from the bottom-left of the camera's viewport; z is the distance in front.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    // The enabled camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
};

}  // namespace kr
