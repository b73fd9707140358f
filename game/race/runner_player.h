#pragma once
// Runner_Player: one racer, a motorbike with its rider, moving along the road (+z) on a road
// 12 units wide. The user's racer is a Runner_Player; an AI racer derives from it and
// overrides what a human supplies (control, speed, movement, attack, camera) and what only
// the user's racer does (the hooks below).
//
// The racer is its parts, one per concern, each with its own state and file:
//   touch     RacerTouch         touch steering and lean                 racer_touch.h
//   motion    RacerMotion        speed, boosts, jumps, movement, wheels   racer_motion.h
//   combat    RacerCombat        the user's attack, blood                 racer_combat.h
//   missions  RacerMissions      road objects touched, pick-ups           racer_missions.h
//   treasure  RacerTreasureShot  the user's treasure-box shot             racer_treasure_shot.h
//   assembly  RacerAssembly      models, weapons and managers of a shell  racer_assembly.h
//   (death)   RacerDeath         the fall and the revive                  racer_death.h
// This class is the face the rest of the game calls: the racer's operations, and the values
// others read (state, speed, lane, blood, standing, counters, weapon) under the names they
// have always had. runner_player.cpp holds the frame order and the state machine.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/camera_fx/view_point.h"
#include "game/core/fx_racer.h"
#include "game/core/projectile_targets.h"
#include "game/core/rider_host.h"
#include "game/data/level_data.h"
#include "game/race/racer_assembly.h"
#include "game/race/racer_combat.h"
#include "game/race/racer_death.h"
#include "game/race/racer_missions.h"
#include "game/race/racer_motion.h"
#include "game/race/racer_touch.h"
#include "game/race/racer_treasure_shot.h"

namespace kr {

class BikerLogic;
class Collider;
class StoreObject;

class Runner_Player : public Component, public FxRacer, public RiderHost, public ProjectileRacer {
    KR_COMPONENT(Runner_Player)
public:
    enum class RunnerState : int { IDLE = 0, RACING = 1, STOP = 2, DEAD = 3 };
    using FieldType = kr::FieldType;
    using AttackArea = kr::AttackArea;

    static constexpr float ROAD_WIDTH = 6.0f;
    static constexpr float SPEED_IDLE = 30.0f;
    static constexpr float SPEEDTIME_IDLE = 1.0f;
    static constexpr float SPEED_MAX = 35.0f;
    static constexpr float BOOSTSPEED_MAX = 50.0f;
    static constexpr float MAXSHOOTANGLE = 45.0f;

    Runner_Player() = default;
    Runner_Player(const Runner_Player& other);
    ~Runner_Player() override;

    // --- what the rest of the game reads --------------------------------------------
    RunnerState state = RunnerState::IDLE;
    float speed = 0.0f;
    float mTotalTime = 0.0f;       // racing time since the last IDLE; breaks standings ties
    float mTargetRoadPosX = 0.0f;  // the x the racer steers to (the AI writes it)
    float mTouchSpeed = 0.0f;      // finger speed × sensitivity; an AI's steering value
    float carSteer = 0.0f;         // lean in [-1, 1]
    bool mIsBoost = false;
    int mPowerType = 0;            // the motor's power while its start boost runs
    bool mIsFlying = false;
    float ColliderX = 0.0f, ColliderY = 0.0f, ColliderZ = 0.0f;
    float rateMin = 20.0f, rateMax = 30.0f;  // steering gain range

    int blood = 0;
    int savedBlood = 0;       // blood at set-up; a revive restores it
    bool isCrashCar = false;  // the last death was a truck, not blood
    Handle<Transform> crashedInto;  // that truck
    int Standing = 0;
    // Mission counters, never reset within a scene; the setters post the change.
    int kills = 0, jumps = 0, accs = 0, daimonds = 0, boxs = 0, barriers = 0;

    const LevelData::AIInfo* aiInfo = nullptr;  // null for the user
    StoreObject* weapon = nullptr;              // the weapon in use
    bool IsRock = false;                        // the rocket launcher is in hand
    Handle<Transform> playerAim;                // where others aim and hit effects show
    Handle<BikerLogic> bikerLogic;

    // --- the parts ---------------------------------------------------------------------
    RacerTouch touch;
    RacerMotion motion;
    RacerCombat combat;
    RacerMissions missions;
    RacerTreasureShot treasure;
    RacerAssembly assembly;

    // --- operations (virtual where the AI racer overrides) ---------------------------
    virtual void Setup(const std::string& name, const LevelData::AIInfo* ai);
    virtual void StartRunning();
    virtual void StopRunning();
    virtual void UpdateControl() { touch.Update(*this); }
    virtual void UpdateAttack() { combat.UpdateAttack(*this); }
    virtual void SwitchViewPoint2(const CameraViewPoint& to, bool immediately);
    virtual void UpdateSpeed() { motion.UpdateSpeed(*this); }
    virtual void ApplySpeed() { motion.ApplySpeed(*this); }
    virtual void OnWheelGrounded(const Vec3& hitpoint) { motion.AddSkidMark(hitpoint); }

    void SwitchState(RunnerState newState);
    float RoadPosX() const { return mTargetRoadPosX; }
    void setRoadPosX(float x) { mTargetRoadPosX = x; }
    void SetSpeedUp(float s, float t, bool start) { motion.SetSpeedUp(*this, s, t, start); }
    void SetFly(float h, float t) { motion.SetFly(*this, h, t); }
    void StopAllEffects() { motion.StopAllEffects(*this); }
    float TouchSpeed() const { return RacerTouch::Gain(mTouchSpeed, rateMin, rateMax); }
    void UpdateCarSteer() { touch.UpdateCarSteer(*this); }
    void UpdateGraphics() { motion.UpdateGraphics(*this); }
    // x, z and s are updated in place, as the movement step asks.
    void MoveLimit(bool left, const Vec3& pos, float& x, float& z, float& s) {
        motion.MoveLimit(*this, left, pos, x, z, s);
    }

    // Standings.
    const char* StandingStr() const;
    // "1st" .. "9th" for a standing from 0; empty outside.
    static const char* StandingName(int standing);
    bool Behind(const Runner_Player* other) const;
    void UpdateStanding(int position);

    // Blood, death, revive.
    void AddBlood(int num) { combat.AddBlood(*this, num); }
    bool IsInvincible() const;
    void OnDead() { RacerDeath::OnDead(*this); }
    void Revive() { RacerDeath::Revive(*this); }

    // The user's combat.
    std::vector<Runner_Player*> CanAttack(AttackArea area) const { return combat.CanAttack(*this, area); }
    float ShootAngle(const Runner_Player* ai) const { return RacerCombat::ShootAngle(*this, *ai); }
    // Damage per hit.
    virtual int Power() const { return RacerCombat::PowerPerHit(weapon); }
    // What the user's racer does to an AI racer; the AI reacts through its state machine.
    virtual void PushedSideways() {}
    virtual void Kicked() {}
    // Racing in the AI's attack state.
    virtual bool InAttackState() const { return false; }
    // A hit that did not kill: the racer card shows a hurt face.
    virtual void ShowHurtFace() {}

    // Mission counters.
    void setMissionKills(int v);
    void setMissionJump(int v);
    void setMissionAccs(int v);
    void setMissionDiamonds(int v);
    void setMissionBoxs(int v);
    void setMissionBarriers(int v);
    int KillReward() const;
    void NotifyMissionValueChanged(FieldType type);

    // Contacts: what touching a road object does, by its layer.
    virtual void HandleContact(Collider* other) { RacerMissions::HandleContact(*this, other); }
    void EatRocketBoost(Collider* other) { RacerMissions::EatRocketBoost(*this, other); }

    // The treasure-box shot.
    void ShowTreasureBox() { treasure.ShowTreasureBox(); }
    void ShootTreasureBoxClicked() { treasure.Clicked(*this); }
    void ShootTreasureBoxFinished() { treasure.Finished(*this); }

    // Assembly and weapons.
    static void SetLayer(GameObject* obj, int layer) { RacerAssembly::SetLayer(obj, layer); }
    static StoreObject* UserWeapon() { return RacerAssembly::UserWeapon(); }
    static void SetUserWeaponOverride(StoreObject* w) { RacerAssembly::SetUserWeaponOverride(w); }
    void ChangeWeapon(bool rock) { assembly.ChangeWeapon(*this, rock); }
    void HideWeapon() { assembly.HideWeapon(); }
    void ChangeHand(bool left) { assembly.ChangeHand(left); }
    void HideRaceCard(bool hide) { assembly.HideRaceCard(hide); }
    void EnableHair(bool enable) { assembly.EnableHair(enable); }
    void PlayEfxUpgrade() { assembly.PlayEfxUpgrade(); }
    std::string PrefabName() const;
    bool IsMale() const;

    // FxRacer
    bool FxIsRacing() const override { return state == RunnerState::RACING; }
    float FxTargetRoadPosX() const override { return mTargetRoadPosX; }
    const StoreObject* FxWeapon() const override { return weapon; }
    float FxSpeed() const override { return speed; }
    bool FxEngineRunning() const override { return state != RunnerState::DEAD; }
    bool FxFallenRider(Vec3& at) const override;
    bool FxCrashedInto(Vec3& lo, Vec3& hi) const override;
    const Transform* FxRiderModel() const override;

    // RiderHost
    Component* RiderHostComponent() override { return this; }
    bool RiderIsUser() const override { return true; }
    float RiderSteer() const override { return carSteer; }
    float RiderSpeed() const override { return speed; }
    const StoreObject* RiderWeapon() const override { return weapon; }
    bool RiderIsRock() const override { return IsRock; }
    WeaponManager* RiderWeaponManager() override;
    void RiderChangeHand(bool left) override { ChangeHand(left); }
    void RiderActionEnd(const std::string& from, const std::string& current) override { ActionEnd(from, current); }
    void RiderShowWeaponEffect() override;
    void RiderPlayWeaponWave() override;

    // ProjectileRacer
    Component* ProjectileRacerComponent() override { return this; }
    const StoreObject* ProjectileRacerWeapon() const override { return weapon; }
    bool ProjectileRacerInvincible() const override { return IsInvincible(); }
    void ProjectileRacerAddBlood(int delta) override { AddBlood(delta); }
    void ProjectileRacerBeHit(bool left, const std::string& reaction) override;
    void ProjectileRacerBoxReached() override { ShootTreasureBoxFinished(); }
    void ProjectileRacerBoxStruck() override { setMissionBoxs(boxs + 1); }

    // The rider controller reports the end of an animation action.
    virtual void ActionEnd(const std::string& from, const std::string& current);

    void VisitFields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

protected:
    friend class RacerAssembly;
    friend class RacerCombat;
    friend class RacerMissions;
    friend class RacerMotion;
    friend class RacerTouch;
    friend class RacerTreasureShot;
    friend struct RacerDeath;

    // What the user's racer does that an AI racer does without, or does its own way: the
    // chase camera follows it, the standings and the end of the race are its, it holds the
    // rocket launcher, it hears its boost.
    virtual void AttachCamera();
    virtual void RefreshStandings(bool atTheLine);
    // After a state change: camera, shakes, the motor's power at the start, the race's end.
    virtual void OnStateEntered(RunnerState entered);
    virtual StoreObject* RocketLauncher() const;
    virtual void HoldStartingWeapon();
    virtual void OnBloodChanged(bool died);
    virtual void BoostSound(bool on);
    // The card above the head; the user's racer has none.
    virtual void SetupRacerCard(Transform* /*parent*/) {}

    // The rider's animation controller; each call does nothing while the rider has none.
    void RiderSetStart(bool start);
    void RiderStartJump();
    void RiderLoopJump();
    void RiderEndJump();
    void RiderBeHit(const std::string& action, bool left, bool sound);
    void RiderOnDead();
    void RiderRevive();
};

const char* ToString(Runner_Player::RunnerState s);

}  // namespace kr
