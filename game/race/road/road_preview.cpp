// "RoadPreview": the road of level index 10 (the first of the ten that repeat) laid by the real
// road builder under the race's light, fog and sky, seen from a chase-height camera at the
// start; "RoadPreview1" ... "RoadPreview10" put the camera at the start of that section
// instead (kickrider --scene RoadPreview3 --screenshot road.png --frames 5). "RoadProps" lines
// up every shared road prop close to the camera; "RoadKnocked" knocks obstacles the way racers
// do, to land on the road bed (kickrider --scene RoadKnocked --screenshot knocked.png --frames 300).
#include <span>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_environment.h"
#include "game/race/road/knock_away.h"
#include "game/race/road/road_bed.h"
#include "game/race/road/runner_scene_manager.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {
namespace {

constexpr int kPreviewLevel = 10;
constexpr int kPreviewSections = 10;

void BuildLook() {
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
}

void AddCamera(float z) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0.0f, 3.4f, z - 7.0f});
    camObj->transform()->LookAt(Vec3{0.0f, 1.2f, z + 22.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 600;
}

void BuildPreview(int section) {
    BuildLook();
    RunManager::level = &LevelData::datas()[kPreviewLevel];
    GameObject::Create("RoadBuilder")->AddComponent<Runner_SceneManager>();
    InstantiateResource("Road/Sky");

    AddCamera(section > 0 ? Runner_SceneManager::SectionStartZ(section) : 0.0f);
}

// Two rows of props on one city piece; the rows sit in a section so the launch pad gets
// its rocket the way the road builder gives it one.
void BuildProps() {
    BuildLook();
    if (GameObject* road = InstantiateResource("GroupRoad/Road_City_Office_1"))
        road->transform()->setPosition({0, 0, -50});
    InstantiateResource("Road/Sky");
    GameObject* rows = GameObject::Create("Props");
    const std::pair<const char*, Vec3> near[] = {
        {"Road/Barrier", {-4.2f, 0, 9}}, {"Road/Crate", {-1.6f, 0, 9}},  {"Road/Cone", {0.2f, 0, 9}},
        {"Road/Diamond", {1.8f, 1, 9}},  {"Road/Rocket", {4.0f, 0, 9}},
    };
    const std::pair<const char*, Vec3> far[] = {
        {"Road/SpeedPad", {-4.0f, 0, 20}}, {"Road/SpeedPadLong", {0.0f, 0, 21}}, {"Road/RocketBoost", {4.0f, 0, 20}},
        {"Road/Ramp", {-4.0f, 0, 32}},     {"Road/RampHigh", {0.5f, 0, 33}},     {"Road/Truck", {-3.5f, 0, 48}},
        {"Road/Tanker", {3.5f, 0, 50}},
    };
    using Row = std::span<const std::pair<const char*, Vec3>>;
    for (Row list : {Row(near), Row(far)})
        for (const auto& [path, pos] : list)
            if (GameObject* g = InstantiateResource(path, rows->transform())) g->transform()->setLocalPosition(pos);
    rows->AddComponent<Runner_Chunk>();
    AddCamera(0.0f);
}

// Knocks its object away on its first frame, the way a racer riding at speed into it does.
class KnockOnStart final : public Component {
    KR_COMPONENT(KnockOnStart)
public:
    float speed = 0.0f;
    Vec3 wobble{0, 0, 0};
    float strength = 0.0f;
    void Start() override {
        if (auto* body = GetComponent<Rigidbody>()) KnockAway::Apply(*body, kVec3Forward, speed, wobble, strength);
    }
};
KR_REGISTER_COMPONENT(KnockOnStart);

// Obstacles knocked by racers at cruising speed on one city piece, with the contact's
// strengths: a few seconds in they lie on the road ahead.
void BuildKnocked() {
    BuildLook();
    RoadBed::SetUpLayers();
    if (GameObject* road = InstantiateResource("GroupRoad/Road_City_Office_1"))
        road->transform()->setPosition({0, 0, -50});
    InstantiateResource("Road/Sky");
    struct Knocked {
        const char* path;
        Vec3 pos, wobble;
        float strength;
    };
    const Knocked list[] = {
        {"Road/Barrier", {-3.0f, 0, 6}, {0.3f, 0.2f, -0.4f}, 22},
        {"Road/Barrier", {1.0f, 0, 9}, {-0.4f, 0.5f, 0.1f}, 24},
        {"Road/Crate", {3.5f, 0, 8}, {-0.5f, 0.3f, -0.3f}, 21},
        {"Road/Cone", {-0.8f, 0, 12}, {0.4f, 0.4f, -0.2f}, 20},
        {"Road/Cone", {4.0f, 0, 14}, {-0.6f, 0.1f, 0.3f}, 23},
        {"Road/Truck", {-3.0f, 0, 30}, {0.2f, 0.3f, -0.5f}, 60},
    };
    for (const Knocked& k : list) {
        GameObject* g = InstantiateResource(k.path);
        if (!g) continue;
        g->transform()->setPosition(k.pos);
        auto* knock = g->AddComponent<KnockOnStart>();
        knock->speed = Runner_Player::SPEED_MAX;
        knock->wobble = k.wobble;
        knock->strength = k.strength;
    }
    AddCamera(0.0f);
}

[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("RoadPreview", [](Scene&) { BuildPreview(0); });
    SceneManager::RegisterScene("RoadProps", [](Scene&) { BuildProps(); });
    SceneManager::RegisterScene("RoadKnocked", [](Scene&) { BuildKnocked(); });
    for (int k = 1; k <= kPreviewSections; ++k)
        SceneManager::RegisterScene("RoadPreview" + std::to_string(k), [k](Scene&) { BuildPreview(k); });
    return true;
}();

}  // namespace
}  // namespace kr
