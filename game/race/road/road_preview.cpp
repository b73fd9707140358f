// "RoadPreview": the road of level 11 (the first level the last ten repeat) laid by the real
// road builder under the race's light, fog and sky, seen from a chase-height camera at the
// start; "RoadPreview1" ... "RoadPreview10" put the camera at the start of that section
// instead (kickrider --scene RoadPreview3 --screenshot road.png --frames 5).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_environment.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"

namespace kr {
namespace {

constexpr int kPreviewLevel = 10;
constexpr int kPreviewSections = 10;

void BuildPreview(int section) {
    GameObject* env = GameObject::Create("Environment");
    auto* e = env->AddComponent<RenderEnvironment>();
    e->fogColor = {0.8f, 0.87f, 0.95f, 1};
    e->fogStart = 40;
    e->fogEnd = 230;
    e->skyTop = {0.2f, 0.46f, 0.9f, 1};
    e->skyHorizon = {0.8f, 0.87f, 0.95f, 1};
    e->skyGround = {0.55f, 0.65f, 0.55f, 1};
    e->ambient = {0.12f, 0.12f, 0.15f, 1};
    e->skyLight = {0.34f, 0.4f, 0.5f, 1};
    e->groundLight = {0.26f, 0.24f, 0.18f, 1};
    e->Apply();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.95f, 0.85f, 1};
    light->intensity = 0.9f;

    RunManager::level = &LevelData::datas()[kPreviewLevel];
    GameObject::Create("RoadBuilder")->AddComponent<Runner_SceneManager>();
    InstantiateResource("Road/Sky");

    const float z = section > 0 ? Runner_SceneManager::SectionStartZ(section) : 0.0f;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0.0f, 3.4f, z - 7.0f});
    camObj->transform()->LookAt(Vec3{0.0f, 1.2f, z + 22.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 600;
}

[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("RoadPreview", [](Scene&) { BuildPreview(0); });
    for (int k = 1; k <= kPreviewSections; ++k)
        SceneManager::RegisterScene("RoadPreview" + std::to_string(k), [k](Scene&) { BuildPreview(k); });
    return true;
}();

}  // namespace
}  // namespace kr
