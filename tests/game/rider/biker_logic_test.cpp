// The rider controller on real riders and motorbikes: set-up, start pose, riding, jumps,
// attack gating, limb IK and the user's aim chains.
#include "game/rider/biker_logic.h"

#include <glm/glm.hpp>

#include "engine/anim/aim_ik.h"
#include "game/rider/hair_spring.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "rider_fixture.h"

namespace kr {
namespace {

// Riders are built on motorbikes by the fixture and driven through BikerLogic, whose requests set
// flags and animator parameters at once, while the action names follow as frames run. A test
// therefore checks some results directly after a call and others only after enough frames for the
// clips to blend. The host racer in the fixture records what the controller reports back, such as
// finished actions, hand changes and cries. Most tests must call SetStart and let about 25 frames
// pass first, because the rider begins in its standing pose. Where one test builds several racers
// in a loop, it destroys the old one and runs a frame before building the next.
class BikerLogicTest : public RiderTest {};

// The first weapon with this exact name is returned, or null when there is none. The tests pass
// the result straight to Build, so a name must be spelt as in the weapon table.
const StoreObject* WeaponNamed(const std::string& name) {
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

// Turning the handles into names lets a whole chain be compared in order and printed on a
// mismatch. An empty handle becomes "<null>" instead of being dereferenced, so it still takes up
// its place in the list.
std::vector<std::string> ChainNames(const std::vector<Handle<Transform>>& chain) {
    std::vector<std::string> out;
    for (const auto& h : chain) out.push_back(h ? h->gameObject()->name() : "<null>");
    return out;
}

TEST_F(BikerLogicTest, SetupFindsTheAnimatorTheLimbTargetsAndStartsStanding) {
    Racer r = Build("Moto03", "Enemy02", WeaponNamed("Baseball Bat"), false);
    ASSERT_NE(r.logic, nullptr);
    EXPECT_EQ(r.logic->biker(), r.animator);
    EXPECT_EQ(r.logic->target(), r.host);
    const char* names[] = {"HandleL", "HandleR", "FeetL", "FeetR"};
    // The index passed to IKTarget follows the order of this array: 0 and 1 are the hands, 2 and 3
    // the feet, left before right. The targets must hang under the motorbike so that they move
    // with it.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(r.logic->IKTarget(i), nullptr) << names[i];
        EXPECT_EQ(r.logic->IKTarget(i)->gameObject()->name(), names[i]);
        EXPECT_TRUE(r.logic->IKTarget(i)->IsChildOf(r.moto->transform()));
    }
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(1), 0.0f);
    // "Stand": one foot on the peg, hands free.
    EXPECT_EQ(r.logic->IK_leftHandWeight, 0.0f);
    EXPECT_EQ(r.logic->IK_rightHandWeight, 0.0f);
    EXPECT_EQ(r.logic->IK_leftFootWeight, 1.0f);
    EXPECT_EQ(r.logic->IK_rightFootWeight, 0.0f);
    EXPECT_EQ(r.logic->bikerAimIk(), nullptr) << "AI riders never aim";
    // The action name is read after two frames because it follows the animator's state. "Null"
    // below is the name reported when no hit plays, not an absent value.
    Frames(2);
    EXPECT_EQ(r.logic->CurrentAction, "Stand");
    EXPECT_EQ(r.logic->CurrentHit, "Null");
}

// Every motorbike with a rider of each naming scheme: once riding, IK holds the hands on
// the grips and the feet on the pegs.
TEST_F(BikerLogicTest, RidingPinsHandsAndFeetToTheMotorbikeOfEveryModel) {
    const auto& motors = MotorData::datas();
    for (size_t i = 0; i < motors.size(); ++i) {
        for (const char* rider : {"Rider02", "Enemy07"}) {
            SCOPED_TRACE(motors[i]->prefabName + " / " + rider);
            Racer r = Build(motors[i]->prefabName, rider, WeaponNamed("Tupid"), false);
            ASSERT_NE(r.logic, nullptr);
            r.logic->SetStart(true);
            Frames(30);
            ASSERT_EQ(r.logic->CurrentAction, "Ride");
            // Searching backwards from position 0 is a prefix test: "Rider02" begins with "Ride"
            // and gives true, "Enemy07" gives false. The result picks the spelling of the hand
            // bones, "hand_l" or "Hand_l"; the foot bones are spelt alike in both models.
            const bool female = std::string(rider).rfind("Ride", 0) == 0;
            const struct {
                const char* bone;
                const char* target;
            } limbs[] = {{female ? "hand_l" : "Hand_l", "HandleL"},
                         {female ? "hand_r" : "Hand_r", "HandleR"},
                         {"foot_l", "FeetL"},
                         {"foot_r", "FeetR"}};
            for (const auto& l : limbs) {
                const Vec3 bone = r.rider->transform()->FindDeep(l.bone)->position();
                const Vec3 goal = r.moto->transform()->FindDeep(l.target)->position();
                // The distance is taken between world positions after posing, so it covers the
                // solved limb and not just the IK weight. A limb too short to reach its target on
                // one of the motorbikes would fail here.
                EXPECT_LT(glm::length(bone - goal), 0.03f) << l.bone << " on " << l.target;
            }
            GameObject::Destroy(r.root);
            Frames(1);
        }
    }
}

// AI riders the main camera cannot see are not posed (their animators still run); the
// user's rider always is, and an AI rider coming into view is posed in that frame.
TEST_F(BikerLogicTest, AnAIRiderOutOfTheCamerasViewIsPosedOnlyOnceInIt) {
    GameObject* lens = GameObject::Create("Main Camera");
    lens->setTag("MainCamera");
    lens->AddComponent<Camera>();
    Racer ai = Build("Moto03", "Enemy07", WeaponNamed("Tupid"), false);
    Racer user = Build("Moto03", "Rider02", WeaponNamed("Tupid"), true);
    ASSERT_NE(ai.logic, nullptr);
    ASSERT_NE(user.logic, nullptr);
    ai.root->transform()->setPosition({0, 0, -30});  // behind the camera
    // The user's rider is put just as far behind the camera, so the difference in the results
    // below can only come from its being the user's.
    user.root->transform()->setPosition({3, 0, -30});
    Frames(2);
    EXPECT_TRUE(ai.animator->offscreen());
    EXPECT_FALSE(user.animator->offscreen());
    ai.logic->SetStart(true);
    user.logic->SetStart(true);
    Frames(30);
    // The same 0.03 tolerance as in the test of all motorbikes decides whether the left hand has
    // reached its grip. The bone name is a parameter because the two riders spell it differently.
    auto handOnGrip = [](const Racer& r, const char* hand) {
        const Vec3 bone = r.rider->transform()->FindDeep(hand)->position();
        return glm::length(bone - r.moto->transform()->FindDeep("HandleL")->position()) < 0.03f;
    };
    EXPECT_EQ(ai.logic->CurrentAction, "Ride") << "its animator ran on";
    EXPECT_FALSE(handOnGrip(ai, "Hand_l")) << "but it was left in its standing pose";
    EXPECT_TRUE(handOnGrip(user, "hand_l"));
    ai.root->transform()->setPosition({0, 0, 15});
    // A single frame is allowed on purpose: visibility has to be worked out before posing within
    // that frame, or the rider would appear for one frame in its old pose.
    Frames(1);
    EXPECT_FALSE(ai.animator->offscreen());
    EXPECT_TRUE(handOnGrip(ai, "Hand_l")) << "posed as soon as it is in view";
    GameObject::Destroy(lens);
    ai.root->transform()->setPosition({0, 0, -30});
    Frames(2);  // the camera goes at the end of the first
    EXPECT_FALSE(ai.animator->offscreen()) << "with no camera every rider is posed";
}

TEST_F(BikerLogicTest, StartAndStopSwitchBetweenStandAndRideAndReportToTheRacer) {
    Racer r = Build("Moto06", "Rider04", WeaponNamed("Pan"), true);
    LogCapture log;
    Frames(1);
    r.logic->SetStart(true);
    // The parameter is set by the call itself, before the animator has run; the change of action
    // needs the frames that follow.
    EXPECT_TRUE(r.animator->GetBool("start"));
    EXPECT_TRUE(log.Contains("SetStart == True"));
    Frames(25);
    EXPECT_EQ(r.logic->CurrentAction, "Ride");
    ASSERT_FALSE(r.host->actionEnds.empty());
    // The host records a change as the old name, ">" and the new name. Only the last entry is
    // compared, so earlier reports do not matter.
    EXPECT_EQ(r.host->actionEnds.back(), "Stand>Ride");
    EXPECT_TRUE(log.Contains("action = Ride"));
    // Four limbs at full weight add up to 4, so one sum stands for four checks.
    EXPECT_EQ(r.logic->IK_leftHandWeight + r.logic->IK_rightHandWeight + r.logic->IK_leftFootWeight +
                  r.logic->IK_rightFootWeight,
              4.0f);
    // lean and speed-up follow the racer
    r.host->steer = 0.4f;
    r.host->speed = 45;
    Frames(1);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("right"), 0.8f);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("speedup"), 3.0f);
    r.logic->SetStart(false);
    Frames(25);
    EXPECT_EQ(r.logic->CurrentAction, "Stand");
}

TEST_F(BikerLogicTest, AJumpRunsItsProgressAndBlocksAttacksUntilItEnds) {
    Racer r = Build("Moto07", "Enemy05", WeaponNamed("Baseball Bat"), false);
    r.logic->SetStart(true);
    Frames(25);
    r.logic->SetStartJump();
    EXPECT_TRUE(r.logic->Click("JumpStart"));
    // The progress begins slightly above zero, which sets a started jump apart from the 0 that the
    // parameter holds when there is none.
    EXPECT_FLOAT_EQ(r.logic->Control("JumpStart"), 0.001f);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("jump"), 0.001f);
    Frames(8);
    EXPECT_EQ(r.logic->CurrentAction, "JumpStart");
    EXPECT_EQ(r.logic->IK_leftFootWeight, 0.0f) << "feet leave the pegs in the air";
    // The progress moves only when SetLoopJump is called, by one frame's time per call. The 8
    // frames before this loop add nothing, so ten calls give 0.001 plus 10 * kFrame; counting
    // those frames too would give 18 and fail.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        r.logic->SetLoopJump();
    }
    EXPECT_NEAR(r.logic->Control("JumpStart"), 0.001f + 10 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("jump"), r.logic->Control("JumpStart"));

    r.logic->WeaponAttack(false);
    EXPECT_FALSE(r.logic->HasAttackClick()) << "no attack during a jump";
    // Starting again in mid-air must not put the progress back to 0.001, or the jump clip would
    // jump back to its beginning.
    r.logic->SetStartJump();
    EXPECT_NEAR(r.logic->Control("JumpStart"), 0.001f + 10 * kFrame, 1e-4f) << "a second start changes nothing";

    r.logic->SetEndJump();
    EXPECT_FLOAT_EQ(r.animator->GetFloat("jump"), 0.0f);
    // Ending the jump zeroes the parameter at once, but the animator needs time to blend back to
    // riding. The click flag is checked after that, since it is cleared by the change of state.
    Frames(40);
    EXPECT_EQ(r.logic->CurrentAction, "Ride");
    EXPECT_FALSE(r.logic->Click("JumpStart")) << "cleared when the animator leaves the jump";
}

TEST_F(BikerLogicTest, AMirroredSwingFreesTheLeftHandAndASecondSwingWaits) {
    Racer r = Build("Moto02", "Rider05", WeaponNamed("Lucille"), false);
    r.logic->SetStart(true);
    Frames(25);
    r.logic->WeaponAttack(true);
    // The clip is chosen inside WeaponAttack, so its name is read back and used for the later
    // checks. Comparing the result of rfind with 0 requires the name to begin with "Attack".
    const std::string action = r.weapons->CurrentAction();
    ASSERT_EQ(action.rfind("Attack", 0), 0u);
    EXPECT_TRUE(r.logic->HasAttackClick());
    EXPECT_TRUE(r.logic->Left(action));
    EXPECT_TRUE(r.host->lastHandLeft);
    Frames(3);
    EXPECT_EQ(r.logic->CurrentAction, action);
    EXPECT_TRUE(r.animator->GetBool("mirror"));
    // The swinging hand has to leave the grip or IK would hold it there against the clip. The
    // other hand keeps its full weight and stays on the handlebar.
    EXPECT_EQ(r.logic->IK_leftHandWeight, 0.0f);
    EXPECT_EQ(r.logic->IK_rightHandWeight, 1.0f);

    // The count is taken before the second request, which asks for the other side. An unchanged
    // count shows that a refused swing does not even move the weapon to the other hand.
    const int handChanges = r.host->handChanges;
    r.logic->WeaponAttack(false);
    EXPECT_EQ(r.host->handChanges, handChanges) << "refused while the first swing plays";
    r.logic->SetStartJump();
    EXPECT_FALSE(r.logic->Click("JumpStart")) << "no jump during an attack";
}

TEST_F(BikerLogicTest, OnlyTheUsersRiderGetsAimChainsForItsGun) {
    struct Case {
        const char* rider;
        const char* weapon;
        std::vector<std::string> common;
        bool buttstock;
        std::vector<std::string> rocket;
    };
    // The first two guns are aimed with the right arm and the next two with the spine, which also
    // have a grip for the left hand. The melee weapon has no chain of its own, yet its rider still
    // gets one for the rocket launcher. Bone names follow the rider's model, so the same kind of
    // chain appears in two spellings.
    const std::vector<Case> cases = {
        {"Rider01", "Revolver", {"Clavicle_r", "Upperarm_r", "lowerarm_r", "hand_r", "AimTransform"}, false,
         {"spine_01", "Spine_03", "neck_01", "AimTransformRock"}},
        {"Enemy09", "Hunter", {"Shoulder_r", "UpperArm_r", "LowerArm_r", "Hand_r", "AimTransform"}, false,
         {"Spine", "Chest", "Neck", "AimTransformRock"}},
        {"Rider03", "Assault", {"spine_01", "Spine_03", "neck_01", "AimTransform"}, true,
         {"spine_01", "Spine_03", "neck_01", "AimTransformRock"}},
        {"Enemy01", "Sniper", {"Spine", "Chest", "Neck", "AimTransform"}, true, {"Spine", "Chest", "Neck", "AimTransformRock"}},
        {"Enemy06", "Steel Pipe", {}, false, {"Spine", "Chest", "Neck", "AimTransformRock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rider) + " " + c.weapon);
        Racer r = Build("Moto10", c.rider, WeaponNamed(c.weapon), true, WeaponData::rocket());
        ASSERT_NE(r.logic, nullptr);
        AimIK* aim = r.logic->bikerAimIk();
        ASSERT_NE(aim, nullptr);
        // The solver exists from set-up on but has no influence: it is disabled and at weight 0
        // until SetShootAim is given a target.
        EXPECT_FALSE(aim->enabled());
        EXPECT_EQ(aim->solver.weight, 0.0f);
        EXPECT_EQ(ChainNames(r.logic->CommonBone()), c.common);
        EXPECT_EQ(ChainNames(r.logic->RocketBone()), c.rocket);
        EXPECT_EQ(r.logic->IK_ButtstockCommonL() != nullptr, c.buttstock);
        ASSERT_NE(r.logic->IK_ButtstockRocketL(), nullptr);
        EXPECT_EQ(aim->solver.clampWeight, 0.5f);

        r.logic->ChangeWeapon(true);
        // The last entry of a chain is the transform to be aimed and the ones before it are the
        // bones that turn. The launcher's four entries thus give 3 bones and an aim transform.
        EXPECT_EQ(aim->solver.bones.size(), 3u);
        ASSERT_TRUE(aim->solver.aimTransform);
        EXPECT_EQ(aim->solver.aimTransform->gameObject()->name(), "AimTransformRock");
        r.logic->ChangeWeapon(false);
        // The revolver's five entries give 4 bones. The empty chain is handled apart because 0
        // minus 1 in an unsigned size would wrap to a huge number.
        EXPECT_EQ(aim->solver.bones.size(), c.common.empty() ? 0u : c.common.size() - 1);
        GameObject::Destroy(r.root);
        Frames(1);
    }
}

TEST_F(BikerLogicTest, ShootAimSwitchesTheSolverAndTheLeftHandGrip) {
    Racer r = Build("Moto11", "Rider02", WeaponNamed("Assault"), true, WeaponData::rocket());
    // The aim starts while the rifle is raised (the clip's aim event).
    r.animator->Play("Shoot3", 0, 0.36f);
    // With the speed at zero the clip stays where Play put it, so the aim error before and after
    // is measured on the same pose.
    r.animator->speed = 0.0f;
    Frames(2);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->setPosition(Vec3(4, 1, 12));
    AimIK* aim = r.logic->bikerAimIk();
    // The target is set by hand first because the error is to be measured before the aim is
    // switched on. SetShootAim sets it again as part of its work.
    aim->solver.target = enemy->transform();
    const float before = aim->solver.AimError();
    r.logic->SetShootAim(enemy->transform());
    EXPECT_TRUE(aim->enabled());
    EXPECT_EQ(aim->solver.weight, 1.0f);
    EXPECT_EQ(r.logic->IK_ButtstockLHandWeight, 1.0f);
    // The starting error must be large, or the small error after solving would prove nothing. No
    // frame runs between the two measurements, so SetShootAim itself has to solve.
    EXPECT_GT(before, 10.0f);
    EXPECT_LT(aim->solver.AimError(), 3.0f) << "solved at once towards the target";
    // A null target is the way to end the aim: it disables the solver, releases the left hand from
    // the gun and forgets the enemy.
    r.logic->SetShootAim(nullptr);
    EXPECT_FALSE(aim->enabled());
    EXPECT_EQ(r.logic->IK_ButtstockLHandWeight, 0.0f);
    EXPECT_FALSE(aim->solver.target);
}

TEST_F(BikerLogicTest, DeathStopsTheAnimatorAndThrowsTheRagdollOffAndReviveRestoresIt) {
    Racer r = Build("Moto05", "Enemy04", WeaponNamed("Pan"), false);
    // A ragdoll part on the torso and one on a thigh, as a model with a ragdoll has them.
    Transform* chest = r.rider->transform()->FindDeep("Chest");
    Transform* thigh = r.rider->transform()->FindDeep("thigh_l");
    GameObject* rig = GameObject::Create("RagdollRider");
    GameObject* torso = GameObject::Create("Chest_rag", rig->transform());
    GameObject* leg = GameObject::Create("thigh_l_rag", rig->transform());
    torso->transform()->setPosition(chest->position());
    leg->transform()->setPosition(thigh->position());
    auto* tb = torso->AddComponent<Rigidbody>();
    auto* lb = leg->AddComponent<Rigidbody>();
    torso->AddComponent<BoxCollider>();
    auto* logic = rig->AddComponent<BikerLogic>();
    // The bodies are added before Setup so that it can find them under its own object and make
    // them kinematic. This second controller shares the animator and host with the first but
    // throws its own parts.
    logic->Setup(r.animator, r.host);
    EXPECT_TRUE(tb->isKinematic());
    EXPECT_TRUE(lb->isKinematic());

    r.logic->OnDead();
    EXPECT_FALSE(r.animator->enabled());
    EXPECT_EQ(r.logic->IK_leftHandWeight + r.logic->IK_rightFootWeight, 0.0f);
    logic->OnDead();
    EXPECT_FALSE(tb->isKinematic());
    const Vec3 v = tb->velocity();
    EXPECT_NEAR(v.y, 10.0f, 1e-3f) << "the body flies up";
    EXPECT_NEAR(glm::length(Vec3(v.x, 0, v.z)), 7.0f, 1e-3f) << "and forwards";
    // The leg gets 10 upwards and 1 across, and the root of 10 * 10 + 1 * 1 is the root of 101,
    // about 10.05. The torso's 7 forwards is missing from it.
    EXPECT_NEAR(glm::length(lb->velocity()), std::sqrt(101.0f), 1e-3f) << "a leg flies sideways";

    r.logic->Revive();
    logic->Revive();
    EXPECT_TRUE(r.animator->enabled());
    // Reviving sets both limbs to full weight. That is not a return to earlier values, since a
    // newly built, standing rider has this hand and this foot at 0.
    EXPECT_EQ(r.logic->IK_leftHandWeight + r.logic->IK_rightFootWeight, 2.0f);
    EXPECT_TRUE(tb->isKinematic());
    EXPECT_TRUE(lb->isKinematic());
}

// Each gun's shooting clip, frozen at its shot: the muzzle points down the road.
TEST_F(BikerLogicTest, EveryGunPointsAheadWhenItsClipFires) {
    std::vector<const StoreObject*> guns;
    for (const StoreObject* w : WeaponData::datas())
        if (w->attr1 == WeaponData::POWERTYPE_RANGED) guns.push_back(w);
    guns.push_back(WeaponData::rocket());
    for (const StoreObject* gun : guns) {
        for (const char* rider : {"Rider04", "Enemy10"}) {
            SCOPED_TRACE(gun->name + " / " + rider);
            Racer r = Build("Moto09", rider, gun, false);
            ASSERT_NE(r.animator, nullptr);
            r.animator->Play(gun->actions, 0, 0.36f);
            r.animator->speed = 0.0f;
            Frames(2);
            EXPECT_EQ(r.logic->CurrentAction, gun->actions);
            // A gun in the ordinary slot has its own muzzle; the fallback serves the rocket
            // launcher, whose muzzle is kept separately.
            Transform* muzzle = r.weapons->spawnPositionCommon() ? r.weapons->spawnPositionCommon()
                                                                 : r.weapons->spawnPositionRocket();
            ASSERT_NE(muzzle, nullptr);
            // The forward vector has length 1, so a z above 0.85 keeps the barrel within about 32
            // degrees of straight ahead.
            EXPECT_GT(muzzle->forward().z, 0.85f);
            EXPECT_GT(muzzle->position().y, 1.0f) << "raised to shoot, not pointing into the bike";
            GameObject::Destroy(r.root);
            Frames(1);
        }
    }
}

TEST_F(BikerLogicTest, AHitPlaysOnTheUpperBodyLayerAndOnlyTheBarrierHitBlocksAnother) {
    Racer r = Build("Moto04", "Enemy06", WeaponNamed("Steel Pipe"), false);
    r.logic->SetStart(true);
    Frames(25);
    r.logic->SetBeHit(true, "BeHit2", true);
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(r.logic->Click("BeHit2"));
    ASSERT_EQ(r.host->voices.size(), 1u);
    // The pair holds whether the rider is male and the index of the cry, counted from 0, so HIT3
    // is 2 and HIT2 further down is 1.
    EXPECT_EQ(r.host->voices[0], std::make_pair(true, 2)) << "a group weapon's rider cries HIT3";
    Frames(30);  // past the cross-fade into the hit
    EXPECT_EQ(r.logic->CurrentHit, "BeHit2");
    EXPECT_FALSE(r.animator->GetBool("behitMirror")) << "the negation of the hit's side";
    // While BeHit2 plays a new hit starts; while BeHit1 plays it does not.
    r.logic->SetBeHit(false, "BeHit3", false);
    EXPECT_TRUE(r.logic->Click("BeHit3"));
    Frames(120);
    EXPECT_EQ(r.logic->CurrentHit, "Null");
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(1), 0.0f);
    // At least one finished hit is required, not two, because the second hit started while the
    // first was still playing.
    EXPECT_GE(r.host->hitsFinished, 1);
    EXPECT_FALSE(r.logic->Click("BeHit2"));
    EXPECT_FALSE(r.logic->Click("BeHit3"));

    r.logic->SetBeHit(false, "BeHit1", false);
    Frames(3);
    r.logic->SetBeHit(false, "BeHit2", false);
    EXPECT_FALSE(r.logic->Click("BeHit2")) << "refused during the barrier hit";

    // A dying rider cries HIT2 even when the hit itself is refused.
    r.host->blood = 0;
    r.host->male = false;
    r.logic->SetBeHit(false, "BeHit2", true);
    // The count of two also shows that the three hits in between, whose last argument was false,
    // made no cry.
    ASSERT_EQ(r.host->voices.size(), 2u);
    EXPECT_EQ(r.host->voices[1], std::make_pair(false, 1));
}

TEST_F(BikerLogicTest, EveryRiderHasARagdollAtRestOnItsOwnLayer) {
    for (const char* rider : {"Rider01", "Rider05", "Enemy01", "Enemy10"}) {
        SCOPED_TRACE(rider);
        Racer r = Build("Moto02", rider, WeaponNamed("Pan"), false);
        ASSERT_NE(r.logic, nullptr);
        const RiderRagdoll& rag = r.logic->ragdoll();
        EXPECT_GE(rag.bodies().size(), 9u) << "hips, arms and legs";
        EXPECT_GE(rag.colliders().size(), rag.bodies().size());
        // While the rider lives the bodies are kinematic and follow the bones, and the colliders
        // are off, so the ragdoll neither falls nor bumps into the rider's own motorbike.
        for (const Handle<Rigidbody>& b : rag.bodies()) {
            EXPECT_TRUE(b->isKinematic()) << b->gameObject()->name();
            EXPECT_EQ(b->gameObject()->layer(), RiderRagdoll::kLayer);
        }
        for (const Handle<Collider>& c : rag.colliders()) EXPECT_FALSE(c->enabled()) << c->gameObject()->name();
        for (int layer : {10, 11, 12, 13, 14, 20, 24, 26})
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(RiderRagdoll::kLayer, layer)) << layer;
        GameObject::Destroy(r.root);
        Frames(1);
    }
}

TEST_F(BikerLogicTest, ADeadRiderFliesOffAsOneFigureAndLiesOnTheRoadUntilRevived) {
    Racer r = Build("Moto06", "Enemy04", WeaponNamed("Pan"), false);
    r.logic->SetStart(true);
    Frames(25);
    Transform* hips = r.rider->transform()->FindDeep("Hips");
    Transform* thigh = r.rider->transform()->FindDeep("thigh_l");
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(thigh, nullptr);
    const Vec3 seat = hips->position();
    // The distance from hips to thigh is fixed by the skeleton. It is measured before the throw so
    // that a joint that lets its bodies drift apart shows up as a change.
    const float joint = glm::distance(thigh->position(), hips->position());
    r.logic->OnDead();
    for (const Handle<Collider>& c : r.logic->ragdoll().colliders()) EXPECT_TRUE(c->enabled());
    Frames(10);
    EXPECT_GT(hips->position().y, seat.y + 0.5f) << "thrown up";
    EXPECT_NEAR(glm::distance(thigh->position(), hips->position()), joint, 0.02f) << "the leg stays on the hip";
    Frames(200);
    const float ground = r.root->transform()->position().y;
    EXPECT_LT(hips->position().y, ground + 0.4f) << "down on the road";
    EXPECT_GE(hips->position().y, ground);
    EXPECT_GE(thigh->position().y, ground);
    r.logic->Revive();
    // The bones are where physics left them when Revive returns, so the animator gets two frames
    // to pose the rider again.
    Frames(2);
    EXPECT_LT(glm::distance(hips->position(), seat), 0.2f) << "back in the saddle";
    for (const Handle<Rigidbody>& b : r.logic->ragdoll().bodies()) EXPECT_TRUE(b->isKinematic());
    for (const Handle<Collider>& c : r.logic->ragdoll().colliders()) EXPECT_FALSE(c->enabled());
}

TEST_F(BikerLogicTest, ARiderWithoutARagdollTumblesOffAndLandsOnTheRoad) {
    Racer r = Build("Moto06", "Rider05", WeaponNamed("Pan"), false);
    // Strip the model's ragdoll.
    for (Rigidbody* b : r.rider->GetComponentsInChildren<Rigidbody>(true)) Object::DestroyImmediate(b);
    r.logic->SetStart(true);
    Frames(25);
    // The local position is what Revive must restore; the world position is the base for measuring
    // the throw. Without bodies the rider's own transform is moved, so that is what the test
    // follows.
    const Vec3 seat = r.rider->transform()->localPosition();
    const Vec3 start = r.rider->transform()->position();
    r.logic->OnDead();
    Frames(10);
    EXPECT_GT(r.rider->transform()->position().y, start.y + 0.5f) << "thrown up";
    EXPECT_GT(r.rider->transform()->position().z, start.z + 0.5f) << "and forwards";
    Frames(150);
    EXPECT_NEAR(r.rider->transform()->position().y, r.root->transform()->position().y, 1e-3f) << "lies on the road";
    const Vec3 rest = r.rider->transform()->position();
    Frames(10);
    EXPECT_LT(glm::length(r.rider->transform()->position() - rest), 0.05f) << "and stays there";
    r.logic->Revive();
    // No frame runs after Revive, so the seat has to be restored by the call itself.
    EXPECT_LT(glm::length(r.rider->transform()->localPosition() - seat), 1e-4f);
    EXPECT_TRUE(r.animator->enabled());
}

// The women's hair swings behind them; disabled, it hangs at rest.
TEST_F(BikerLogicTest, HairTrailsBehindARiderAndRestsWhenDisabled) {
    for (const char* rider : {"Rider01", "Rider02"}) {
        SCOPED_TRACE(rider);
        Racer r = Build("Moto10", rider, WeaponNamed("Pan"), false);
        auto* hair = r.rider->GetComponentInChildren<HairSpring>();
        ASSERT_NE(hair, nullptr);
        const Quat rest = hair->transform()->localRotation();
        r.logic->SetStart(true);
        // Ride forwards at speed: the hair is pushed back by the motion.
        for (int i = 0; i < 40; ++i) {
            // The root moves by 30 units a second times one frame's length, before the frame runs,
            // so the hair sees a steady forward motion along z. That is why the tip is later
            // compared with the head on z alone.
            r.root->transform()->Translate(Vec3(0, 0, 30.0f * kFrame));
            Frames(1);
        }
        const Vec3 head = r.rider->transform()->FindDeep("head")->position();
        EXPECT_LT(hair->tipPosition().z, head.z) << "trails behind the head";
        EXPECT_GT(QuatAngle(hair->transform()->localRotation(), rest), 1.0f);
        // Disabling must put the rest rotation back immediately, as no further update would do it.
        hair->setEnabled(false);
        EXPECT_LT(QuatAngle(hair->transform()->localRotation(), rest), 1e-3f);
        GameObject::Destroy(r.root);
        Frames(1);
    }
    Racer man = Build("Moto10", "Enemy03", WeaponNamed("Pan"), false);
    EXPECT_EQ(man.rider->GetComponentInChildren<HairSpring>(), nullptr) << "short hair does not swing";
}

TEST_F(BikerLogicTest, UnknownActionNamesAreIgnored) {
    Racer r = Build("Moto01", "Enemy03", WeaponNamed("Boot"), false);
    r.logic->SetClick("Wheelie", true);
    r.logic->SetLeft("Wheelie", true);
    r.logic->SetControl("Wheelie", 0.5f);
    EXPECT_FALSE(r.logic->Click("Wheelie"));
    EXPECT_FALSE(r.logic->Left("Wheelie"));
    EXPECT_EQ(r.logic->Control("Wheelie"), 0.0f);
    // Attacking takes names separated by commas and is true when one of them is clicked. An
    // unknown name in the list counts as not clicked and does not stop "Kick" from being found.
    EXPECT_FALSE(r.logic->Attacking("Wheelie,Kick"));
    r.logic->SetClick("Kick", true);
    EXPECT_TRUE(r.logic->Attacking("Wheelie,Kick"));
    EXPECT_FALSE(r.logic->Attacking("Stand"));
    // These two checks pin positions in the action list, so inserting or reordering names before
    // "Kick" fails here.
    EXPECT_EQ(BikerLogic::ActionList[2], "JumpStart");
    EXPECT_EQ(BikerLogic::ActionList[3], "Kick");
}

}  // namespace
}  // namespace kr
