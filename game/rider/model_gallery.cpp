/*
 * Builds display scenes of racers, bikes and weapons and registers them by name with SceneManager.
 * Each scene function first calls BuildStage for light, camera and ground, then places its models
 * by index arithmetic over the motor, rider and weapon lists. Racers are GalleryRacer components:
 * Build assembles bike, rider, weapons and an optional card, Start puts the rider into a riding or
 * frozen pose, and Update sways the steering. The pose fields are read in Start, so a scene has to
 * set them before that runs.
 */
#include "game/rider/model_gallery.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/biker_logic.h"
#include "game/rider/racer_card.h"
#include "game/rider/weapon_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(GalleryRacer);

WeaponManager* GalleryRacer::RiderWeaponManager() { return GetComponent<WeaponManager>(); }

void GalleryRacer::Build(const StoreObject* motor, const StoreObject* rider, const StoreObject* weapon, bool withCard) {
    mWeapon = weapon;
    Transform* body = GameObject::Create("Body", transform())->transform();
    Transform* motoHolder = GameObject::Create("Moto", body)->transform();
    Transform* riderHolder = GameObject::Create("Rider", body)->transform();
    GameObject::Create("Aim", body)->transform()->setLocalPosition(Vec3(0, 1.3f, 0));
    Transform* seat = nullptr;
    if (motor) {
        if (GameObject* moto = InstantiateResource("Moto/Run/" + motor->prefabName, motoHolder)) {
            moto->transform()->setLocalPosition(Vec3(0));
            seat = moto->transform()->Find("IK/Rider");
        }
    }
    GameObject* model = rider ? InstantiateResource("Rider/" + rider->prefabName, riderHolder) : nullptr;
    // Without a rider model there is nothing to arm, animate or label, so the bike is left on its
    // own.
    if (!model) return;
    model->transform()->setLocalPosition(seat ? seat->localPosition() : Vec3(0));
    // Has to precede the weapon manager's Setup, which is handed the arm points found here.
    held.Create(model->transform(), weapon, nullptr);
    auto* wm = gameObject()->AddComponent<WeaponManager>();
    wm->Setup(this, weapon, nullptr, held.playerArmLeft(), held.playerArmRight());
    if (Animator* animator = model->GetComponentInChildren<Animator>(true)) {
        auto* logic = animator->gameObject()->AddComponent<BikerLogic>();
        logic->Setup(animator, this);
        held.ChangeWeapon(false);
        held.ChangeHand(false);
        if (motor) logic->SetStart(true);
        // Start returns at once unless this is set, so a racer lacking a motor or an animator gets
        // no pose.
        mRiding = motor != nullptr;
    }
    if (withCard) {
        if (GameObject* card = InstantiateResource("Others/RacerCard", riderHolder)) {
            card->transform()->setLocalPosition(Vec3(0, 2.2f, 0));
            card->transform()->setLocalScale(Vec3(0.6f));
            if (auto* rc = card->GetComponent<RacerCard>()) rc->Setup();
        }
    }
}

// Riders are shown already riding rather than mid-way through the start blend.
void GalleryRacer::Start() {
    if (!mRiding) return;
    auto* animator = gameObject()->GetComponentInChildren<Animator>();
    if (!animator) return;
    // Build has already switched the start flag on for a racer with a motor; the Stand pose takes
    // it back, while the others enter Ride first.
    if (poseState == "Stand") {
        if (auto* logic = animator->gameObject()->GetComponent<BikerLogic>()) logic->SetStart(false);
    } else {
        animator->Play("Ride");
    }
    if (poseState.empty()) return;
    // A pose on layer 1 needs that layer's weight raised to show. Setting speed to 0 afterwards
    // holds the rider at poseTime; with an empty poseState the return above leaves the ride
    // animating.
    if (poseLayer == 1) animator->SetLayerWeight(1, 1.0f);
    animator->Play(poseState, poseLayer, poseTime);
    animator->speed = 0.0f;
}

// Sways between -0.35 and 0.35 about every 4.8 seconds (2 pi / 1.3). steerPhase is in radians and
// keeps neighbouring racers out of step.
void GalleryRacer::Update() { mSteer = 0.35f * std::sin(Time::time() * 1.3f + steerPhase); }

void BuildStudioLight() {
    GameObject* env = GameObject::Create("Environment");
    auto* re = env->AddComponent<RenderEnvironment>();
    re->fogStart = 60;
    re->fogEnd = 220;
    re->skyTop = Color(0.22f, 0.5f, 0.92f);
    re->skyHorizon = Color(0.8f, 0.9f, 0.98f);
    re->ambient = Color(0.16f, 0.16f, 0.19f);
    re->skyLight = Color(0.36f, 0.42f, 0.52f);
    re->groundLight = Color(0.26f, 0.24f, 0.2f);
    re->Apply();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;
}

namespace {

GameObject* Ground(const char* name, const char* shape, Vec3 size, Color color, Vec3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->meshName = shape;
    r->size = size;
    r->color = color;
    return go;
}

const char* kNames[] = {"Maya", "Rex", "Lola", "Duke", "Ivy", "Bruno", "Zoe", "Ace", "Nina", "Tank", "Kira", "Vex"};

void BuildStage(const Vec3& camPos, const Vec3& camEuler, float fov) {
    BuildStudioLight();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition(camPos);
    camGo->transform()->setEulerAngles(camEuler);
    camGo->AddComponent<Camera>()->fieldOfView = fov;

    // The grass lies 0.02 below the road, because the two planes overlap and would flicker at
    // equal height.
    Ground("Grass", "plane", Vec3(200, 1, 200), Color(0.42f, 0.7f, 0.3f), Vec3(0, -0.02f, 40));
    Ground("Road", "plane", Vec3(12, 1, 200), Color(0.3f, 0.32f, 0.36f), Vec3(0, 0, 40));
    // Stepping by 2 visits just -1 and 1, one kerb for each side. At 6.1 out and 0.3 wide, a kerb
    // spans 5.95 to 6.25 and so covers the road's edge at 6.
    for (int i = -1; i <= 1; i += 2)
        Ground("Kerb", "box", Vec3(0.3f, 0.08f, 200), Color(0.95f, 0.95f, 0.95f), Vec3(i * 6.1f, 0.04f, 40));
}

GameObject* Racer(int nameIndex, const Vec3& pos, float yaw) {
    GameObject* racer = GameObject::Create(kNames[nameIndex % 12]);
    racer->transform()->setPosition(pos);
    racer->transform()->setEulerAngles(Vec3(0, yaw, 0));
    return racer;
}

}  // namespace

void BuildModelGallery() {
    BuildStage(Vec3(0, 6.2f, -12.5f), Vec3(22, 0, 0), 44);
    // three staggered rows of four racers in three-quarter view, cards over the back rows
    const auto& motors = MotorData::datas();
    const auto& riders = RideData::datas();
    const auto& weapons = WeaponData::datas();
    for (int i = 0; i < int(motors.size()); ++i) {
        const int row = i / 4, col = i % 4;
        // Odd rows shift right by 0.9 so their racers show through the gaps in front. For i = 5,
        // row and col are both 1, giving x = -5.4 + 3.6 + 0.9 = -0.9 and z = 1.6.
        const Vec3 pos(-5.4f + col * 3.6f + (row % 2) * 0.9f, 0, row * 3.6f - 2.0f);
        GameObject* racer = Racer(i, pos, -58);
        auto* g = racer->AddComponent<GalleryRacer>();
        g->steerPhase = float(i);
        // Multiplying before the integer division spreads the first eleven racers over the weapon
        // list: 0, 1, 3, 5, 6 and so on up to 17. The twelfth carries the rocket launcher.
        const StoreObject* weapon = i == 11 ? WeaponData::rocket() : weapons[size_t(i * 19 / 11) % weapons.size()];
        g->Build(motors[size_t(i)], riders[size_t(i % riders.size())], weapon, row > 0);
        // The front row is built without cards, so the first racer that has one is i = 4 and gets
        // position 0.
        if (auto* card = racer->GetComponentInChildren<RacerCard>(true)) card->SetPlayerPostion(i - 4);
    }
    if (GameObject* gate = InstantiateResource("Finish/finish")) gate->transform()->setPosition(Vec3(0, 0, 14));
    if (GameObject* rocket = InstantiateResource("Weapon/View/Item_Rocket")) {
        rocket->transform()->setPosition(Vec3(0, 3.4f, 11));
        rocket->transform()->setEulerAngles(Vec3(0, -90, 0));
    }
}

void BuildModelCloseUp(int first) {
    BuildStage(Vec3(0, 1.6f, -5.6f), Vec3(9, 0, 0), 40);
    const auto& motors = MotorData::datas();
    const auto& riders = RideData::datas();
    const auto& weapons = WeaponData::datas();
    for (int k = 0; k < 3; ++k) {
        const int i = first + k;
        GameObject* racer = Racer(i, Vec3(-2.4f + k * 2.4f, 0, 0), -90);
        // The + 1 shifts each pick by one from the big gallery, so racer 5 carries entry 9 here
        // instead of 8.
        const StoreObject* weapon = i == 11 ? WeaponData::rocket() : weapons[size_t(i * 19 / 11 + 1) % weapons.size()];
        // the last close-up seats the three riders the big gallery leaves out
        const StoreObject* rider = riders[size_t(first >= 9 ? 12 + k : (i + 5) % 12)];
        racer->AddComponent<GalleryRacer>()->Build(motors[size_t(i % motors.size())], rider, weapon, k == 1);
    }
}

void BuildModelChase() {
    BuildStage(Vec3(0, 3.0f, -6.0f), Vec3(14, 0, 0), 50);
    const auto& motors = MotorData::datas();
    const auto& riders = RideData::datas();
    const auto& weapons = WeaponData::datas();
    const struct {
        int motor, rider, weapon;
        Vec3 pos;
    } racers[] = {{9, 1, 4, {-2.6f, 0, 3.5f}}, {11, 0, -1, {0, 0, 0}}, {7, 8, 14, {2.8f, 0, 5.0f}}, {3, 12, 9, {-1.2f, 0, 9.0f}}};
    int n = 0;
    for (const auto& r : racers) {
        GameObject* racer = Racer(n++, r.pos, 0);
        // A weapon of -1 selects the rocket launcher, and the same test in Build's last argument
        // leaves that racer without a card, keeping the view over the nearest rider clear.
        const StoreObject* weapon = r.weapon < 0 ? WeaponData::rocket() : weapons[size_t(r.weapon)];
        auto* g = racer->AddComponent<GalleryRacer>();
        // n was already advanced by the Racer call, so phases and card positions start at 1 while
        // names start at 0.
        g->steerPhase = float(n);
        g->Build(motors[size_t(r.motor)], riders[size_t(r.rider)], weapon, r.weapon >= 0);
        if (auto* card = racer->GetComponentInChildren<RacerCard>(true)) card->SetPlayerPostion(n);
    }
}

void BuildModelActions(int page) {
    BuildStage(Vec3(0, 1.8f, -7.4f), Vec3(8, 0, 0), 40);
    const auto& motors = MotorData::datas();
    const auto& riders = RideData::datas();
    const auto& weapons = WeaponData::datas();
    struct Pose {
        const char* state;
        int layer;
        int weapon;  // -1: the rocket launcher
        float time;
    };
    const Pose poses[3][4] = {
        {{"Kick", 0, 0, 0.45f}, {"Attack1", 0, 1, 0.4f}, {"Attack3", 0, 8, 0.4f}, {"Attack5", 0, 4, 0.4f}},
        {{"Shoot1", 0, 6, 0.35f}, {"Shoot3", 0, 11, 0.35f}, {"Shoot6", 0, -1, 0.4f}, {"BeHit2", 1, 13, 0.4f}},
        {{"Stand", 0, 2, 0.3f}, {"JumpStart", 0, 15, 0.5f}, {"BeHit1", 1, 17, 0.4f}, {"Kick", 0, 0, 0.45f}},
    };
    for (int k = 0; k < 4; ++k) {
        // page is not range-checked and must be 0 to 2; the scene registration below passes
        // exactly those.
        const Pose& p = poses[page][k];
        const int i = page * 4 + k;
        // The last racer of the last page repeats the first page's Kick, turned to 125 degrees to
        // show its other side.
        GameObject* racer = Racer(i, Vec3(-4.2f + k * 2.8f, 0, 0), page == 2 && k == 3 ? 125.0f : -125.0f);
        auto* g = racer->AddComponent<GalleryRacer>();
        g->poseState = p.state;
        g->poseLayer = p.layer;
        g->poseTime = p.time;
        const StoreObject* weapon = p.weapon < 0 ? WeaponData::rocket() : weapons[size_t(p.weapon)];
        // 5 shares no factor with 12, nor 4 with 15, so the twelve racers of the three pages get
        // twelve different motors and twelve different riders. i = 4, for example, takes motor 8
        // and rider 2.
        g->Build(motors[size_t((i * 5) % 12)], riders[size_t((i * 4 + 1) % 15)], weapon, false);
    }
}

void BuildModelViews(const std::string& kind) {
    BuildStage(Vec3(0, 0, -14.0f), Vec3(0, 0, 0), 40);
    const auto& motors = MotorData::datas();
    for (size_t i = 0; i < motors.size(); ++i) {
        GameObject* m = InstantiateResource("Moto/" + kind + "/" + motors[i]->prefabName);
        // Six to a row, with i / 6 divided as integers before the cast: i = 7 lands at x = -4.5, y
        // = 1.0. A model that fails to load leaves its cell empty and the rest stay in place.
        if (m) m->transform()->setPosition(Vec3(-7.5f + float(i % 6) * 3.0f, 3.6f - float(i / 6) * 2.6f, 0));
    }
    // Works on a copy, so adding the rocket launcher doesn't alter the shared weapon list.
    std::vector<const StoreObject*> weapons(WeaponData::datas().begin(), WeaponData::datas().end());
    weapons.push_back(WeaponData::rocket());
    for (size_t i = 0; i < weapons.size(); ++i) {
        GameObject* w = InstantiateResource("Weapon/" + kind + "/" + weapons[i]->prefabName);
        if (w) w->transform()->setPosition(Vec3(-8.4f + float(i % 11) * 1.68f, -1.6f - float(i / 11) * 1.9f, 0));
    }
}

namespace {

// The initialiser is run for its side effect of registering the scenes during static
// initialisation; nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    SceneManager::RegisterScene("ModelGallery", [](Scene&) { BuildModelGallery(); });
    // The garage's turntable and icon models: ModelViews and ModelIcons.
    SceneManager::RegisterScene("ModelViews", [](Scene&) { BuildModelViews("View"); });
    SceneManager::RegisterScene("ModelIcons", [](Scene&) { BuildModelViews("2D"); });
    // Racers seen from behind, as the chase camera sees them.
    SceneManager::RegisterScene("ModelChase", [](Scene&) { BuildModelChase(); });
    // Scene names count from 1 but pages from 0. i is captured by value because the callback runs
    // after the loop variable is gone.
    for (int i = 0; i < 3; ++i)
        SceneManager::RegisterScene("ModelActions" + std::to_string(i + 1), [i](Scene&) { BuildModelActions(i); });
    // Three racers at a time, close up: ModelCloseUp1 .. ModelCloseUp4.
    for (int i = 0; i < 4; ++i)
        SceneManager::RegisterScene("ModelCloseUp" + std::to_string(i + 1), [i](Scene&) { BuildModelCloseUp(i * 3); });
    return true;
}();

}  // namespace

}  // namespace kr
