#pragma once
// Runner_Player: one racer, a motorbike with its rider, moving along the road (+z) on a road
// 12 units wide. The user's racer is a Runner_Player; an AI racer derives from it.
//
// The class is split by concern, one .cpp each:
//   runner_player.cpp           life cycle, per-frame order, state machine
//   runner_player_control.cpp   touch steering and lean
//   runner_player_speed.cpp     speed, boosts, jumps
//   runner_player_movement.cpp  the movement step, side and rear limits, wheels, skid marks
//   runner_player_contacts.cpp  what touching a road object does, mission counters
//   runner_player_blood.cpp     blood, death, revive
//   runner_player_attack.cpp    the user's targets and attack loop
//   runner_player_assembly.cpp  filling the shell from store items, weapon switching
//   runner_player_rider.cpp     the calls into the rider's animation controller
//
// Shell layout (assets/resources/Player/*.json):
//   <root>   Runner_Player, Rigidbody (kinematic), BoxCollider (trigger)
//     Body   leans with the steering
//       Moto   the motorbike model goes under here
//       Rider  the rider model goes under here
//       Aim    where others aim and hit effects show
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

namespace kr {

class Collider;
class SkidMarks;
class StoreObject;
class EffectManager;
class SoundManager;
class BikerLogic;
class WeaponManager;
class RacerCard;
class AnimationAttack;

class Runner_Player : public Component, public FxRacer, public RiderHost, public ProjectileRacer {
    KR_COMPONENT(Runner_Player)
public:
    enum class RunnerState : int { IDLE = 0, RACING = 1, STOP = 2, DEAD = 3 };
    enum class FieldType : int { NON = 0, KILL = 1, JUMP = 2, ACC = 3, DIAMOND = 4, BOX = 5, BARRIER = 6, BLOOD = 7 };
    enum class AttackArea : int { All = 0, Left = 1, Right = 2 };

    static constexpr float ROAD_WIDTH = 6.0f;
    static constexpr float SPEED_IDLE = 30.0f;
    static constexpr float SPEEDTIME_IDLE = 1.0f;
    static constexpr float SPEED_MAX = 35.0f;
    static constexpr float BOOSTSPEED_MAX = 50.0f;
    static constexpr float MAXSHOOTANGLE = 45.0f;

    Runner_Player() = default;
    Runner_Player(const Runner_Player& other);
    ~Runner_Player() override;

    // --- movement and control -------------------------------------------------------
    RunnerState state = RunnerState::IDLE;
    float speed = 0.0f;
    float reduceSpeed = 0.0f;
    float mTotalTime = 0.0f;
    float mTargetRoadPosX = 0.0f;
    float mTouchPressTime = 0.0f;
    float mTouchDirectionChangeTime = 0.0f;
    float mTouchSpeed = 0.0f;
    float mTouchSpeedCurrent = 0.0f;
    float mTouchMoveDirection = 0.0f;
    float carSteer = 0.0f;
    bool mIsBoost = false;
    float mBoostSpeed = BOOSTSPEED_MAX;
    float mBoostTime = 0.0f;
    int mPowerType = 0;
    bool mIsFlying = false;
    float mFlyHeight = 0.0f;
    float mFlyTime = 0.0f;
    float mCurrentFlyTime = 0.0f;
    float ColliderX = 0.0f;
    float ColliderY = 0.0f;
    float ColliderZ = 0.0f;
    float rateMin = 20.0f;
    float rateMax = 30.0f;
    Handle<Transform> body, wheelF, wheelB;
    Handle<SkidMarks> skidmarks;
    int lastSkidmark = -1;
    float skidmarkTime = 0.0f;

    float RoadPosX() const { return mTargetRoadPosX; }
    void setRoadPosX(float x) { mTargetRoadPosX = x; }

    // --- blood and standing ---------------------------------------------------------
    int blood = 0;
    int savedBlood = 0;
    bool isCrashCar = false;
    int Standing = 0;
    const char* StandingStr() const;

    // --- mission counters (never reset within a scene) ------------------------------
    int kills = 0, jumps = 0, accs = 0, daimonds = 0, boxs = 0, barriers = 0;
    void setMissionKills(int v);
    void setMissionJump(int v);
    void setMissionAccs(int v);
    void setMissionDiamonds(int v);
    void setMissionBoxs(int v);
    void setMissionBarriers(int v);
    int KillReward() const;
    void NotifyMissionValueChanged(FieldType type);

    // --- treasure-box shot flags -----------------------------------------------------
    bool IsShootTresaureBox = false;
    bool IsShootTresaureBoxClicked = false;
    void ShowTreasureBox();
    void ShootTreasureBoxClicked();
    void ShootTreasureBoxFinished();

    // --- assembly --------------------------------------------------------------------
    const LevelData::AIInfo* aiInfo = nullptr;
    StoreObject* moto = nullptr;
    StoreObject* rider = nullptr;
    StoreObject* weapon = nullptr;
    Handle<GameObject> objMoto;
    Handle<GameObject> objRider;  // the rider model (it leaves the bike on a death)
    Handle<Transform> player, ikRider, playerArmLeft, playerArmRight, playerAim;
    Handle<GameObject> leftWeapon, rightWeapon, rockWeapon;
    bool IsRock = false;
    Handle<EffectManager> effectMgr;
    Handle<SoundManager> soundMgr;
    Handle<BikerLogic> bikerLogic;
    Handle<AnimationAttack> bikerAttack;
    Handle<WeaponManager> weaponMgr;
    Handle<RacerCard> racerCard;    // AI racers only
    Handle<GameObject> racerCardObject;

    // The user's weapon: the store's current choice, unless a quick race put another one in
    // the user's hands for this process (the saved choice is left alone).
    static StoreObject* UserWeapon();
    static void SetUserWeaponOverride(StoreObject* weapon);

    std::string PrefabName() const;
    bool IsMale() const;
    bool IsInvincible() const;

    // --- operations (virtual where the AI racer overrides) ---------------------------
    virtual void Setup(const std::string& name, const LevelData::AIInfo* ai);
    virtual void StartRunning();
    virtual void StopRunning();
    virtual void UpdateControl();
    virtual void UpdateAttack();
    virtual void SwitchViewPoint2(const CameraViewPoint& to, bool immediately);
    virtual void UpdateSpeed();
    virtual void ApplySpeed();
    virtual void OnWheelGrounded(const Vec3& hitpoint);

    void SwitchState(RunnerState newState);
    void SetSpeedUp(float s, float t, bool start);
    void SetFly(float h, float t);
    void StopAllEffects();
    float TouchSpeed() const;
    void UpdateCarSteer();
    void UpdateGraphics();
    // x, z and s are updated in place, as the movement step asks.
    void MoveLimit(bool left, const Vec3& pos, float& x, float& z, float& s);

    // Standings.
    bool Behind(const Runner_Player* other) const;
    void UpdateStanding(int position);

    // Blood and death.
    void AddBlood(int num);
    void OnDead();
    void Revive();

    // The user's combat: AI racers in reach of the user's weapon (slot order; one target
    // unless the weapon strikes a group), the angle to a racer ahead, damage per hit.
    std::vector<Runner_Player*> CanAttack(AttackArea area) const;
    float ShootAngle(const Runner_Player* ai) const;
    virtual int Power() const;
    std::vector<Handle<Runner_Player>> mAttackAim;

    // What the user's racer does to an AI racer; the AI reacts through its state machine.
    virtual void PushedSideways() {}
    virtual void Kicked() {}
    // Racing in the AI's attack state.
    virtual bool InAttackState() const { return false; }
    // A hit that did not kill: the racer card shows a hurt face.
    virtual void ShowHurtFace() {}

    // Contacts: what touching a road object does, by its layer.
    virtual void HandleContact(Collider* other);
    void EatRocketBoost(Collider* other);

    // Assembly and weapons.
    static void SetLayer(GameObject* obj, int layer);
    void ChangeWeapon(bool rock);
    void HideWeapon();
    void ChangeHand(bool left);
    void HideRaceCard(bool hide);
    void EnableHair(bool enable);
    void PlayEfxUpgrade();

    // FxRacer
    bool FxIsRacing() const override { return state == RunnerState::RACING; }
    float FxTargetRoadPosX() const override { return mTargetRoadPosX; }
    const StoreObject* FxWeapon() const override { return weapon; }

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

    void SetupMoto();
    void SetupRider();
    void SetupWeapon();
    void SetupBikeLogic();
    void SetupEffect();
    void SetupSound();

    // The rider's animation controller; each call does nothing while the rider has none.
    void RiderSetStart(bool start);
    void RiderStartJump();
    void RiderLoopJump();
    void RiderEndJump();
    void RiderChangeWeapon(bool rock);
    void RiderBeHit(const std::string& action, bool left, bool sound);
    void RiderOnDead();
    void RiderRevive();
    void AttachRiderLogic(GameObject* animatorObject);
    void AttachWeaponManager();
    void ShowCardPlace(int position);

    // Road objects every racer meets alike.
    void TakeBoostPad(int layer);
    void KnockBarrier(Collider* other);

    void CommonAttack();
    void RockAttack();
    // A melee blow: the user's camera shakes by the action's kind; the victim plays this
    // racer's weapon's be-hit, the hit effect shows at its aim point, the hit sound plays.
    static void ShakeForBlow(const std::string& action);
    void LandBlow(Runner_Player& victim, bool left);
    // Where the rocket goes: the boss, or the treasure box's aim mark; null when neither.
    Transform* RocketTarget() const;

    // The jump curve for the current time into the jump: height and pitch.
    void FlyStep(float& y, float& pitch, bool& landed);
    void LieOnTheRoad();

private:
    bool FirstTouch(const GameObject* obj);
    float mPitch = 0.0f;
    std::vector<ObjectId> mTouched;
};

const char* ToString(Runner_Player::RunnerState s);

}  // namespace kr
