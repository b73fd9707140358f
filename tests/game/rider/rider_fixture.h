/*
 * Gives the rider tests an engine per test and a racer they can drive without a race. RiderTest
 * starts and stops the engine around each test, and Frames advances it by a fixed step. Build
 * assembles the objects in dependency order and returns pointers to the parts. StandInRider sits
 * on the racer's root as the host: controllers read its settable fields, and what they report back
 * is recorded for the test to check.
 */
#pragma once
// Shared set-up for the rider tests: a fresh engine and preference store, a fixed frame
// step, and a racer shell assembled from the real motorbike, rider and weapon prefabs.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/temp_data_dir.h"
#include "game/core/rider_host.h"
#include "game/data/store_object.h"
#include "game/rider/biker_logic.h"
#include "game/rider/held_weapons.h"
#include "game/rider/weapon_manager.h"

namespace kr {

// What the race's Runner_Player tells the rider controllers, settable by a test.
class StandInRider final : public Component, public RiderHost {
    KR_COMPONENT(StandInRider)
public:
    bool user = false;
    float steer = 0, speed = 30;
    const StoreObject* weapon = nullptr;
    const StoreObject* rocket = nullptr;
    // Decides which weapon is in hand, so RiderWeapon and RiderIsRock both follow it and cannot
    // disagree.
    HeldWeapons held;
    std::vector<std::string> actionEnds;  // "from>current"
    int handChanges = 0;
    bool lastHandLeft = false;
    int blood = 100;
    bool male = true;
    std::vector<std::pair<bool, int>> voices;  // (man, hit clip)
    int hitsFinished = 0;

    Component* RiderHostComponent() override { return this; }
    bool RiderIsUser() const override { return user; }
    float RiderSteer() const override { return steer; }
    float RiderSpeed() const override { return speed; }
    // Gives null while the launcher is in hand if the test supplied no rocket.
    const StoreObject* RiderWeapon() const override { return held.IsRock() ? rocket : weapon; }
    bool RiderIsRock() const override { return held.IsRock(); }
    WeaponManager* RiderWeaponManager() override { return GetComponent<WeaponManager>(); }
    // Recorded for the test and also passed on to held, so the weapon really changes hands.
    void RiderChangeHand(bool left) override {
        ++handChanges;
        lastHandLeft = left;
        held.ChangeHand(left);
    }
    void RiderActionEnd(const std::string& from, const std::string& current) override {
        actionEnds.push_back(from + ">" + current);
    }
    void RiderHitFinished() override { ++hitsFinished; }
    int RiderBlood() const override { return blood; }
    bool RiderIsMale() const override { return male; }
    void RiderPlayHited(bool man, int clip) override { voices.emplace_back(man, clip); }
};

class RiderTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override { Engine::Init({}); }
    // The time scale is static and would carry over into the next test, so it is put back to
    // normal here.
    void TearDown() override {
        Engine::Shutdown();
        Time::setTimeScale(1.0f);
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Frame(dt);
    }

    // The racer shell the race builds: root, "Body" with "Moto", "Rider" and "Aim", the
    // motorbike, the rider on its seat anchor, the held weapons and both controllers.
    struct Racer {
        // Build fills these in order and may stop early, so a test should check the last part it
        // needs: logic is set only if everything before it succeeded.
        GameObject* root = nullptr;
        StandInRider* host = nullptr;
        GameObject* moto = nullptr;
        GameObject* rider = nullptr;
        Animator* animator = nullptr;
        BikerLogic* logic = nullptr;
        WeaponManager* weapons = nullptr;
    };
    Racer Build(const std::string& motor, const std::string& rider, const StoreObject* weapon, bool user,
                const StoreObject* rocket = nullptr) {
        Racer r;
        r.root = GameObject::Create("Racer");
        r.host = r.root->AddComponent<StandInRider>();
        r.host->user = user;
        r.host->weapon = weapon;
        r.host->rocket = rocket;
        Transform* body = GameObject::Create("Body", r.root->transform())->transform();
        Transform* motoHolder = GameObject::Create("Moto", body)->transform();
        Transform* riderHolder = GameObject::Create("Rider", body)->transform();
        GameObject::Create("Aim", body);
        r.moto = InstantiateResource("Moto/Run/" + motor, motoHolder);
        r.rider = InstantiateResource("Rider/" + rider, riderHolder);
        if (!r.moto || !r.rider) return r;
        // The motorbike prefab must contain "IK/Rider", as the result of Find is used directly.
        // The position is copied once, not followed.
        r.rider->transform()->setLocalPosition(r.moto->transform()->Find("IK/Rider")->localPosition());
        // Must come before the weapon manager's Setup, which takes the two arms created here.
        r.host->held.Create(r.rider->transform(), weapon, rocket);
        r.weapons = r.root->AddComponent<WeaponManager>();
        r.weapons->Setup(r.host, weapon, rocket, r.host->held.playerArmLeft(), r.host->held.playerArmRight());
        r.animator = r.rider->GetComponentInChildren<Animator>();
        if (!r.animator) return r;
        // The logic goes on the animator's own object, which may be a child of the rider, not on
        // the root with the host.
        r.logic = r.animator->gameObject()->AddComponent<BikerLogic>();
        r.logic->Setup(r.animator, r.host);
        return r;
    }

    // As a member it exists before SetUp starts the engine and outlives TearDown, so the engine
    // runs wholly within the temporary directory's lifetime.
    TempDataDir data_;
};

}  // namespace kr
