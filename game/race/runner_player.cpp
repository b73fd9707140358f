/*
 * Runs one racer: its frame order, its four-state machine and the rules that rank it against
 * another racer. Setup has the assembly part fill the shell and enters IDLE; StartRunning and
 * StopRunning then request changes through SwitchState, which ends in the OnStateEntered hook.
 * Steering, speed, combat and contacts are delegated to the part objects, which receive the racer
 * and share its fields. The virtual hooks in the second half give the user's racer its camera,
 * shakes, start boost and the report to RunManager that the race is over.
 */
#include "game/race/runner_player.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/fx/skid_marks.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/camera_shake.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/runner_const.h"
#include "game/data/general_management.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/rider/animation_attack.h"
#include "game/rider/racer_card.h"

namespace kr {

KR_REGISTER_COMPONENT(Runner_Player);

const char* ToString(Runner_Player::RunnerState s) {
    switch (s) {
        case Runner_Player::RunnerState::IDLE: return "IDLE";
        case Runner_Player::RunnerState::RACING: return "RACING";
        case Runner_Player::RunnerState::STOP: return "STOP";
        case Runner_Player::RunnerState::DEAD: return "DEAD";
    }
    // Reached only by a value outside the four states, such as an int cast to the enum.
    return "?";
}

// A copy is a fresh shell: assembly and counters are per instance.
Runner_Player::Runner_Player(const Runner_Player& o) : Component(o), rateMin(o.rateMin), rateMax(o.rateMax) {
    // With the two rates, these are the fields VisitFields lists; a field added there must be
    // copied here too, or a cloned racer loses it.
    motion.skidmarks = o.motion.skidmarks;
}

Runner_Player::~Runner_Player() = default;

void Runner_Player::VisitFields(FieldVisitor& f) {
    f.Field("rateMin", rateMin);
    f.Field("rateMax", rateMax);
    f.Field("skidmarks", motion.skidmarks);
}

const char* Runner_Player::StandingName(int standing) {
    static const char* kNames[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    return standing >= 0 && standing < 9 ? kNames[standing] : "";
}

const char* Runner_Player::StandingStr() const { return StandingName(Standing); }

std::string Runner_Player::PrefabName() const { return assembly.rider ? assembly.rider->prefabName : std::string(); }
// A racer with no rider item counts as male.
bool Runner_Player::IsMale() const { return !assembly.rider || assembly.rider->attr1 == RideData::MALE; }

// Only the user's racer takes its motor's power at the start, so an AI racer never is.
bool Runner_Player::IsInvincible() const { return mIsBoost && mPowerType == MotorData::POWERTYPE_INVINCIBLE; }

void Runner_Player::Setup(const std::string& name, const LevelData::AIInfo* ai) {
    gameObject()->setName(name);
    aiInfo = ai;
    Standing = 0;
    treasure.Clear();
    assembly.Setup(*this);
    // Comes last because the IDLE branch shows the smoke through assembly.effectMgr and skips it
    // while that handle is empty.
    SwitchState(RunnerState::IDLE);
}

void Runner_Player::Start() {
    // The target starts at the racer's own x; left at its default of 0, it would pull a racer
    // placed at x = 3 towards the middle.
    mTargetRoadPosX = transform()->position().x;
    AttachCamera();
    Physics::setGravity({0.0f, -9.0f, 0.0f});
}

void Runner_Player::Update() {
    if (state != RunnerState::DEAD) {
        UpdateControl();
        UpdateSpeed();
        ApplySpeed();
        UpdateCarSteer();
        UpdateGraphics();
        UpdateAttack();
        // Reads the state as the steps above left it: an IDLE or STOP racer runs them but asks for
        // no new standings, and one that died in this frame waits for the DEAD branch of the next.
        if (state != RunnerState::RACING) return;
    } else {
        RacerDeath::LieOnTheRoad(*this);
    }
    RefreshStandings(false);
}

void Runner_Player::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // Each road object acts once per racer, except that every touch of a truck knocks it
    // (its record kills only once).
    if (other->gameObject()->layer() != RunnerConst::LAYER_CAR && !missions.FirstTouch(other->gameObject())) return;
    HandleContact(other);
}

void Runner_Player::StartRunning() {
    EnableHair(true);
    // A racer already RACING is left alone, so a second call does not repeat the start boost; a
    // DEAD one stays dead.
    if (state == RunnerState::IDLE || state == RunnerState::STOP) SwitchState(RunnerState::RACING);
}

void Runner_Player::StopRunning() {
    if (state == RunnerState::RACING) SwitchState(RunnerState::STOP);
}

void Runner_Player::SwitchViewPoint2(const CameraViewPoint& to, bool immediately) {
    if (CameraFollow* cam = CameraFollow::get()) cam->SwitchViewPoint2(to, immediately);
}

// Does not judge whether a transition makes sense; callers such as StartRunning do. Entering IDLE
// or RACING again repeats their steps, while STOP and DEAD ignore a repeat.
void Runner_Player::SwitchState(RunnerState newState) {
    switch (newState) {
        case RunnerState::IDLE:
            state = RunnerState::IDLE;
            // The race time is cleared in this branch alone, so going from STOP back to RACING
            // keeps the time gathered so far.
            speed = motion.reduceSpeed = mTotalTime = mTouchSpeed = 0.0f;
            RiderSetStart(false);
            if (EffectManager* fx = assembly.effectMgr.get()) fx->ShowEffect(EffectsResource::Smoke, true, 0.0f);
            break;
        case RunnerState::RACING:
            state = RunnerState::RACING;
            RiderSetStart(true);
            if (EffectManager* fx = assembly.effectMgr.get()) fx->ShowEffect(EffectsResource::Smoke, false, 0.0f);
            break;
        case RunnerState::STOP:
            // Returns instead of breaking: a break would reach OnStateEntered and report the
            // finish to RunManager a second time.
            if (state == RunnerState::STOP) return;
            // The result takes the order at the line, not the last sort (up to 0.3 s old).
            RefreshStandings(true);
            // Set after the sort because Behind and UpdateStanding read the state: until here the
            // racer is still compared by z and its card can still change.
            state = RunnerState::STOP;
            StopAllEffects();
            break;
        case RunnerState::DEAD:
            if (state == RunnerState::DEAD) return;
            state = RunnerState::DEAD;
            OnDead();
            break;
    }
    OnStateEntered(newState);
}

// The comparisons are strict, so two racers level on z or time are not behind each other. A null
// racer is never ahead.
bool Runner_Player::Behind(const Runner_Player* other) const {
    if (!other) return false;
    const float z = transform()->position().z;
    const float oz = other->transform()->position().z;
    if (state == RunnerState::DEAD) {
        // Of two dead racers, the one that raced for less time is behind: 12 s ranks below 20 s.
        if (other->state == RunnerState::DEAD) return mTotalTime < other->mTotalTime;
        return z < oz;
    }
    // Between finishers the longer time is behind, so 41 s ranks below 40 s. A finisher is never
    // behind a racer that has not stopped.
    if (state == RunnerState::STOP) return other->state == RunnerState::STOP && mTotalTime > other->mTotalTime;
    if (other->state == RunnerState::STOP) return true;
    return z < oz;
}

void Runner_Player::UpdateStanding(int position) {
    Standing = position;
    // Standing is stored in every state, but the card keeps the last place it showed while RACING.
    if (assembly.racerCard && state == RunnerState::RACING) assembly.ShowCardPlace(position);
}

// --- what the user's racer does beyond any racer -----------------------------------------

void Runner_Player::AttachCamera() {
    if (CameraFollow* cam = CameraFollow::get()) cam->SetPlayer(this);
}

void Runner_Player::RefreshStandings(bool atTheLine) {
    if (RunManager* rm = RunManager::get()) rm->UpdateStandings(atTheLine);
}

void Runner_Player::OnStateEntered(RunnerState entered) {
    CameraFollow* cam = CameraFollow::get();
    CameraShake* shake = CameraShake::get();
    const bool boss = RunManager::IsBossLevel();
    switch (entered) {
        case RunnerState::IDLE:
            if (shake) shake->Shake(CameraShake::IDLE);
            break;
        case RunnerState::RACING:
            // attr1 above 0 marks a motor with a power, and attr2 is passed as the boost's time:
            // attr2 = 5 asks for speed 50 with t = 5. A motor with attr1 = 0 leaves mPowerType as
            // it was.
            if (StoreObject* moto = assembly.moto; moto && moto->attr1 > 0) {
                mPowerType = moto->attr1;
                SetSpeedUp(BOOSTSPEED_MAX, float(moto->attr2), true);
            }
            if (cam) SwitchViewPoint2(boss ? cam->racingBossViewPoint : cam->racingCommonViewPoint, false);
            if (shake) {
                shake->Shake(CameraShake::RUNNING);
                shake->ReleaseShake();
            }
            break;
        case RunnerState::STOP:
            if (cam) SwitchViewPoint2(boss ? cam->endBossViewPoint : cam->endViewPoint, false);
            if (EffectManager* fx = assembly.effectMgr.get()) fx->ShowConfetti(transform(), 2.0f);
            if (SoundManager* snd = assembly.soundMgr.get()) snd->PlayFinishSound();
            // Passes true whatever the Standing is; SwitchState has already forced the final sort.
            if (RunManager* rm = RunManager::get()) rm->FinishRunning(true);
            break;
        case RunnerState::DEAD:
            if (RunManager* rm = RunManager::get()) rm->FinishRunning(false);
            GeneralManagement::Instance().Vibrate();
            break;
    }
}

StoreObject* Runner_Player::RocketLauncher() const { return WeaponData::rocket(); }

// On a boss level the user holds nothing until a rocket pick-up.
void Runner_Player::HoldStartingWeapon() {
    if (RunManager::IsBossLevel()) {
        // ChangeWeapon selects the rocket launcher and shows its model, so HideWeapon has to come
        // second.
        ChangeWeapon(true);
        HideWeapon();
    } else {
        ChangeWeapon(false);
        ChangeHand(false);
    }
}

void Runner_Player::OnBloodChanged(bool /*died*/) { GeneralManagement::Instance().Vibrate(); }

void Runner_Player::BoostSound(bool on) {
    SoundManager* snd = assembly.soundMgr.get();
    if (!snd) return;
    if (on)
        snd->PlayBoost();
    else
        snd->StopBoost();
}

void Runner_Player::ActionEnd(const std::string& from, const std::string& /*current*/) {
    if (AnimationAttack* a = assembly.bikerAttack.get()) a->Reset();
    // rfind with position 0 tests the prefix only: "Shoot1" matches, "PreShoot" does not. The
    // attack reset above runs for every action that ends.
    if (from.rfind("Shoot", 0) == 0) RacerCombat::ShotEnded(*this, from);
}

}  // namespace kr
