// What nine riders' animation costs per frame: the rider controller's per-frame step, the
// animator, the user's aim and the limb IK that holds hands and feet on the motorbike. One
// rider swings, one kicks and the user aims a rifle, so every IK path is taken.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/platform/temp_data_dir.h"
#include "game/core/rider_host.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/biker_logic.h"
#include "game/rider/held_weapons.h"
#include "game/rider/weapon_manager.h"

namespace kr {

// The racer as the rider controllers see it.
class BenchRacer final : public Component, public RiderHost {
    // Times the animation work of nine riders without a race around them. BenchRacer stands in for
    // the racer and answers the rider controllers with constant steering and speed, so the input
    // is the same every frame. Field loads the bikes and riders, lets them settle, starts the
    // attacks and the aim, and keeps pointers to each BikerLogic and Animator. The timed loop then
    // steps those directly instead of running whole engine frames.
    KR_COMPONENT(BenchRacer)
public:
    bool user = false;
    const StoreObject* weapon = nullptr;
    HeldWeapons held;
    Component* RiderHostComponent() override { return this; }
    bool RiderIsUser() const override { return user; }
    float RiderSteer() const override { return 0.3f; }
    float RiderSpeed() const override { return 34.0f; }
    const StoreObject* RiderWeapon() const override { return weapon; }
    bool RiderIsRock() const override { return false; }
    // Looked up on each call because the WeaponManager is added to the same object after this
    // component.
    WeaponManager* RiderWeaponManager() override { return GetComponent<WeaponManager>(); }
    void RiderChangeHand(bool left) override { held.ChangeHand(left); }
    void RiderActionEnd(const std::string&, const std::string&) override {}
};

namespace {

constexpr int kRiders = 9;
constexpr float kFrame = 1.0f / 60.0f;

const StoreObject* WeaponNamed(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    // Names must match exactly; an unknown one gives null, which Field passes on as the racer's
    // weapon.
    return nullptr;
}

struct Field {
    // Declared first so that it exists before the engine starts and is removed only after the
    // engine has shut down.
    TempDataDir data;
    std::vector<BikerLogic*> logic;
    std::vector<Animator*> animators;
    AimIK* aim = nullptr;

    Field() {
        Engine::Init({});
        const char* riders[kRiders] = {"Rider01", "Enemy01", "Enemy02", "Rider02", "Enemy03",
                                       "Enemy04", "Rider03", "Enemy05", "Enemy06"};
        const char* weapons[kRiders] = {"Assault", "Baseball Bat", "Pan", "Revolver", "Steel Pipe",
                                        "Baseball Bat", "Pan", "Revolver", "Steel Pipe"};
        Transform* target = GameObject::Create("Target")->transform();
        target->setPosition({3, 1, 20});
        for (int i = 0; i < kRiders; ++i) {
            GameObject* root = GameObject::Create("Racer" + std::to_string(i));
            root->transform()->setPosition({-4.0f + i, 0, 3.0f * i});
            auto* racer = root->AddComponent<BenchRacer>();
            racer->user = i == 0;
            racer->weapon = WeaponNamed(weapons[i]);
            Transform* body = GameObject::Create("Body", root->transform())->transform();
            // The single digit after the zero gives Moto01 to Moto09, so this naming holds for at
            // most nine riders.
            GameObject* moto = InstantiateResource("Moto/Run/Moto0" + std::to_string(1 + i), body);
            GameObject* rider = InstantiateResource(std::string("Rider/") + riders[i], body);
            // Bike and rider share the Body parent; the bike's IK/Rider node, which every bike
            // must have, supplies the seat position.
            rider->transform()->setLocalPosition(moto->transform()->Find("IK/Rider")->localPosition());
            racer->held.Create(rider->transform(), racer->weapon, nullptr);
            auto* wm = root->AddComponent<WeaponManager>();
            // Needs held.Create to have run, since the arms passed here come from held.
            wm->Setup(racer, racer->weapon, nullptr, racer->held.playerArmLeft(), racer->held.playerArmRight());
            Animator* a = rider->GetComponentInChildren<Animator>();
            auto* l = a->gameObject()->AddComponent<BikerLogic>();
            l->Setup(a, racer);
            l->SetStart(true);
            logic.push_back(l);
            animators.push_back(a);
        }
        // Half a second of game time (30 frames of 1/60 s) before any attack begins.
        for (int f = 0; f < 30; ++f) Engine::Frame(kFrame);
        logic[1]->WeaponAttack(true);             // a swing to the left
        logic[2]->WeaponAttack(std::string("Kick"), false);
        logic[0]->WeaponAttack(false);            // the user's rifle
        logic[0]->SetShootAim(target);
        aim = logic[0]->bikerAimIk();
        Engine::Frame(kFrame);
    }
    ~Field() { Engine::Shutdown(); }

    void Frame() {
        // Each pose is put back to its state before IK and then animated, so one frame's IK result
        // is not carried into the next.
        for (int i = 0; i < kRiders; ++i) {
            logic[size_t(i)]->Update();
            animators[size_t(i)]->RestorePreIKPose();
            animators[size_t(i)]->UpdateAnimation(kFrame);
        }
        // Aim goes after the animation, which would otherwise overwrite it, and before the limb
        // pass, so that hands and feet are fitted to the aimed pose.
        if (aim && aim->enabled()) aim->Solve();
        for (Animator* a : animators) a->RunIKPass();
    }
};

void BM_NineRidersAnimatorAndIK(benchmark::State& state) {
    // Built outside the loop, so loading and settling are not timed.
    Field field;
    for (auto _ : state) {
        field.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NineRidersAnimatorAndIK)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kr

// Defines main for the whole program, which runs the benchmarks registered in every file linked
// with it, so it may appear only once and must stay outside the namespaces.
BENCHMARK_MAIN();
