// Projectiles in the real race scene: what a shot strikes or flies through by layer, a racer
// hit, the boss level's shared hit timer and the rocket at the treasure box.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "game/camera_fx/effects_resource.h"
#include "game/core/projectile_targets.h"
#include "game/core/runner_const.h"
#include "game/data/weapon_data.h"
#include "game/rider/biker_logic.h"
#include "game/rider/projectile_script.h"
#include "game/rider/weapon_manager.h"
#include "tests/game/race/race_fixture.h"

namespace kr {

// Stands in for the treasure box's own component.
class TestBox final : public Component, public TreasureBoxReceiver {
    KR_COMPONENT(TestBox)
public:
    // What the box answers when asked whether it is aimed at; set to false to try a rocket that
    // must not open it.
    bool aimed = true;
    // Counts the calls of StartFire, so a box opened twice by one rocket would show.
    int fires = 0;
    bool TBoxAimed() const override { return aimed; }
    void StartFire() override { ++fires; }
};

// Stands in for the boss.
class TestBoss final : public Component, public MissileReceiver {
    KR_COMPONENT(TestBoss)
public:
    int missiles = 0;
    void OnMissle() override { ++missiles; }
};

namespace {

class ProjectileTest : public RaceTest {
protected:
    // Far off the road, where nothing of the race is in the way.
    const Vec3 kStage{400, 60, 0};

    // Puts a shot of the given template at kStage and sends it at the target with a power of 7.
    // The user flag says whose shot it is, which decides the layers it may strike. A missing
    // template is recorded with EXPECT and answered with null, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    ProjectileScript* Fire(const char* tmpl, Transform* target, bool user, float speed = 40, bool rock = false) {
        GameObject* shot = InstantiateResource(tmpl);
        EXPECT_NE(shot, nullptr) << tmpl;
        if (!shot) return nullptr;
        shot->transform()->setPosition(kStage);
        shot->setLayer(RunnerConst::LAYER_MISSILE);
        ProjectileScript* ps = shot->GetComponent<ProjectileScript>();
        ps->Setup(target, nullptr, 7, speed, rock, true, user, false);
        return ps;
    }
    // A plate 4 by 4 and half a unit thick, z units down the line of fire from kStage. Only its
    // layer differs between cases, so the layer alone decides whether a shot stops.
    GameObject* Wall(int layer, float z) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->setPosition(kStage + Vec3(0, 0, z));
        wall->setLayer(layer);
        wall->AddComponent<BoxCollider>()->setSize(Vec3(4, 4, 0.5f));
        return wall;
    }
    // A bare transform with no collider: it gives a shot something to fly at but nothing to
    // strike.
    Transform* Target(float z) {
        Transform* t = GameObject::Create("Target")->transform();
        t->setPosition(kStage + Vec3(0, 0, z));
        return t;
    }
    void StartRace() {
        Manager()->StartRunning();
        Frames(2);
        ASSERT_EQ(User()->state, Runner_Player::RunnerState::RACING);
    }
    // The first boss level of the progression, or -1 if there is none; the caller must check
    // before loading it.
    static int BossLevelIndex() {
        for (int i = 0; i < LevelData::PROGRESSION_COUNT; ++i)
            if (RunManager::ProgressionLevel(i).type == LevelData::LEVELTYPE::BOSS) return i;
        return -1;
    }
};

// Here user means that the shot is the user's own, not that it is aimed at the user; stops is
// whether the wall must end it.
struct LayerCase {
    const char* name;
    bool user;
    int layer;
    bool stops;
};

TEST_F(ProjectileTest, AShotStopsOnlyAtTheLayersItMayStrike) {
    ASSERT_TRUE(LoadRace(0));
    const LayerCase cases[] = {
        {"user shot at an AI racer", true, RunnerConst::LAYER_AI, true},
        {"user shot at the road", true, RunnerConst::LAYER_ROAD, true},
        {"user shot at the boss", true, RunnerConst::LAYER_BOSS, true},
        {"user shot at the treasure box", true, RunnerConst::LAYER_TREASUREBOX, true},
        {"user shot through a truck", true, RunnerConst::LAYER_CAR, false},
        {"user shot through a barrier", true, RunnerConst::LAYER_BARRIER, false},
        {"user shot through the user", true, RunnerConst::LAYER_PLAYER, false},
        {"boss missile at the user", false, RunnerConst::LAYER_PLAYER, true},
        {"boss missile at the road", false, RunnerConst::LAYER_ROAD, true},
        {"boss missile through an AI racer", false, RunnerConst::LAYER_AI, false},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Wall(c.layer, 6);
        ProjectileScript* ps = Fire("Weapon/Projectile/Bullet", Target(30), c.user);
        ASSERT_NE(ps, nullptr);
        // The handle is taken before any frame runs, since a shot that explodes takes its
        // ProjectileScript with it; afterwards the handle tests false.
        Handle<GameObject> shot = ps->gameObject();
        Frames(24);  // 0.4 s at 40 u/s: 16 units, well past the wall
        if (c.stops) {
            EXPECT_FALSE(shot) << "the shot should have exploded at the wall";
        } else {
            ASSERT_TRUE(shot) << "the shot should have flown through";
            // The wall stands at 6 and the shot covers about 16, so being past 10 means it is
            // through, with room to spare for a late first frame.
            EXPECT_GT(shot->transform()->position().z, kStage.z + 10);
        }
        // The next case's wall stands in the same place, so this wall and any shot that flew
        // through it must go first.
        Object::Destroy(wall);
        if (shot) Object::Destroy(shot.get());
        Frames(1);
    }
}

TEST_F(ProjectileTest, AUsersBulletCostsAnAIRacerBloodAndPlaysTheWeaponsHit) {
    ASSERT_TRUE(LoadRace(0));
    StartRace();
    ASSERT_FALSE(Manager()->AIPlayers.empty());
    Runner_Player* ai = Manager()->AIPlayers.front().get();
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(User()->weapon, nullptr);
    const int blood = ai->blood;
    GameObject* shot = InstantiateResource("Weapon/Projectile/Bullet");
    ASSERT_NE(shot, nullptr);
    // Four units behind the racer and one up. At 150 units a second the shot gains 2.5 units a
    // frame, so the limit of 30 frames below is ample even though the racer rides on.
    shot->transform()->setPosition(ai->transform()->position() + Vec3(0, 1, -4));
    shot->GetComponent<ProjectileScript>()->Setup(ai->transform(), nullptr, 7, 150, false, true, true, false);
    Handle<GameObject> h = shot;
    ASSERT_TRUE(RunUntil([&] { return !h; }, 30));
    EXPECT_EQ(ai->blood, blood - 7);
    ASSERT_TRUE(ai->bikerLogic);
    // The hit's name comes from the user's weapon, not from the racer's own, even though the test
    // spawned this bullet by hand.
    EXPECT_TRUE(ai->bikerLogic->Click(User()->weapon->hit)) << User()->weapon->hit;
}

TEST_F(ProjectileTest, OnABossLevelTwoMissilesWithinTwoSecondsCostBloodOnce) {
    const int boss = BossLevelIndex();
    ASSERT_GE(boss, 0);
    ASSERT_TRUE(LoadRace(boss));
    // The helicopter's own bursts would strike the user too: it sits this one out.
    ASSERT_TRUE(Manager()->Boss);
    Manager()->Boss->SetActive(false);
    StartRace();
    Runner_Player* user = User();
    // Fires a missile that is not the user's from three units ahead, at the point where the user
    // is now, half a unit up. It has a power of 5 and moves over 3 units a frame, so it strikes
    // almost at once. The handle it returns tests false when the missile is gone.
    auto missile = [&] {
        GameObject* m = InstantiateResource("Weapon/Projectile/Rocket");
        m->setLayer(RunnerConst::LAYER_MISSILE);
        m->transform()->setPosition(user->transform()->position() + Vec3(0, 1, 3));
        m->GetComponent<ProjectileScript>()->Setup(user->transform()->position() + Vec3(0, 0.5f, 0), nullptr, 5,
                                                   200, false, true, false);
        return Handle<GameObject>(m);
    };
    const int start = user->blood;
    Handle<GameObject> first = missile();
    ASSERT_TRUE(RunUntil([&] { return !first; }, 30));
    EXPECT_EQ(user->blood, start - 5);
    Frames(30);  // half a second later
    Handle<GameObject> second = missile();
    ASSERT_TRUE(RunUntil([&] { return !second; }, 30));
    EXPECT_EQ(user->blood, start - 5) << "a second missile within 2 s is ignored";
    // The third missile comes 30 + 120 frames, 2.5 s, after the first hit, plus the short flights,
    // so it costs another 5: start - 10 in all.
    Frames(120);  // past the two seconds
    Handle<GameObject> third = missile();
    ASSERT_TRUE(RunUntil([&] { return !third; }, 30));
    EXPECT_EQ(user->blood, start - 10);
}

// The box object is never given a position and the rocket starts at kStage, far off the road, so
// no collision can open the box. At 100 units a second the rocket would cover the 40 units to its
// target in 0.4 s; lasting until kBoxRocketTime shows that the clock ends the shot, not the
// distance.
TEST_F(ProjectileTest, TheUsersRocketHitsTheTreasureBoxAfterOnePointThreeSecondsWhereverItIs) {
    ASSERT_TRUE(LoadRace(0));
    StartRace();
    GameObject* boxObject = GameObject::Create("TestTreasureBox");
    TestBox* box = boxObject->AddComponent<TestBox>();
    // The test box takes the place of the manager's treasure box before the rocket is fired.
    Manager()->TBox = boxObject;
    Wall(RunnerConst::LAYER_AI, 5);  // never tested for on a normal level
    const int boxes = User()->boxs;
    ProjectileScript* ps = Fire("Weapon/Projectile/Rocket", Target(40), true, 100, true);
    ASSERT_NE(ps, nullptr);
    Handle<GameObject> rocket = ps->gameObject();
    float flown = 0;
    // Counts the flight time frame by frame, because the test checks when the rocket ends as well
    // as that it does. The limit of 3 s stops the loop if it never does.
    while (rocket && flown < 3) {
        Frames(1);
        flown += kFrame;
    }
    EXPECT_FALSE(rocket);
    EXPECT_NEAR(flown, ProjectileScript::kBoxRocketTime, 0.05f);
    EXPECT_EQ(box->fires, 1);
    EXPECT_EQ(User()->boxs, boxes + 1);

    // Without an aim at the box the shot still ends the box shot, but opens nothing.
    box->aimed = false;
    ps = Fire("Weapon/Projectile/Rocket", Target(40), true, 100, true);
    rocket = ps->gameObject();
    // 120 frames are 2 s, enough for the box time to run out. Both counts must then stay where the
    // first rocket left them.
    ASSERT_TRUE(RunUntil([&] { return !rocket; }, 120));
    EXPECT_EQ(box->fires, 1);
    EXPECT_EQ(User()->boxs, boxes + 1);
}

TEST_F(ProjectileTest, TheUsersShotsLeaveFromTheMuzzleOnTheMissileLayer) {
    ASSERT_TRUE(LoadRace(0));
    Runner_Player* user = User();
    WeaponManager* wm = user->assembly.weaponMgr.get();
    ASSERT_NE(wm, nullptr);
    Transform* aim = Target(30);
    // The common shot is checked only if the user's current weapon is a ranged one; the rocket
    // checks below run either way.
    if (user->weapon && user->weapon->attr1 == WeaponData::POWERTYPE_RANGED) {
        ASSERT_NE(wm->spawnPositionCommon(), nullptr);
        GameObject* shot = wm->WeaponShoot(aim, 3);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->layer(), RunnerConst::LAYER_MISSILE);
        const ProjectileScript* ps = shot->GetComponent<ProjectileScript>();
        EXPECT_TRUE(ps->User);
        EXPECT_FALSE(ps->rock);
        EXPECT_FALSE(ps->spiral);
        EXPECT_EQ(ps->Power, 3);
    }
    ASSERT_NE(wm->spawnPositionRocket(), nullptr);
    GameObject* aimed = wm->RocketShoot(aim, 9, 33);
    ASSERT_NE(aimed, nullptr);
    const ProjectileScript* a = aimed->GetComponent<ProjectileScript>();
    EXPECT_TRUE(a->rock);
    EXPECT_TRUE(a->spiral);
    EXPECT_FLOAT_EQ(a->speed, 33);
    // No frame has run since the shot, so the rocket must still be exactly at its spawn point.
    EXPECT_NEAR(glm::distance(aimed->transform()->position(), wm->spawnPositionRocket()->position()), 0, 1e-3f);
    // With no target the rocket does not spiral, and the 33 passed in is not used: its speed is
    // the one set for the rocket's projectile in the effects resource.
    GameObject* straight = wm->RocketShoot(nullptr, 9, 33);
    ASSERT_NE(straight, nullptr);
    const ProjectileScript* s = straight->GetComponent<ProjectileScript>();
    EXPECT_FALSE(s->spiral);
    EXPECT_FLOAT_EQ(s->speed, EffectsResource::get()->WeaponProjectileByName(WeaponData::rocket()->prefabName)->Speed);
}

}  // namespace
}  // namespace kr
