/*
 * Turns a touch between a racer and a road object into its effect, chosen by the layer of the
 * object's collider. HandleContact is the entry: it plays sounds and effects, switches the racer's
 * state, or passes on to the pad, barrier and rocket helpers, which set boosts and jumps on the
 * racer. What is taken or hit is counted through the racer's setters at the end, which store the
 * value and post an event. FirstTouch is a separate filter against repeats; HandleContact does not
 * call it.
 */
#include "game/race/racer_missions.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/camera_fx/camera_follow.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/mvc_msg_controller.h"
#include "game/core/runner_const.h"
#include "game/race/road/barrier_info.h"
#include "game/race/road/knock_away.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

namespace {

// Knocks a truck or barrier away with a whole strength in [lo, hi].
void Knock(Collider* other, const Runner_Player& racer, int lo, int hi) {
    // A collider without an attached rigidbody is left where it is.
    if (Rigidbody* rb = other->attachedRigidbody()) KnockAway::AtRandom(*rb, *racer.transform(), racer.speed, lo, hi);
}

// The obstacle's "already hit" flag; true the first time it is asked for a given obstacle.
bool MarkObstacleHit(Collider* other) {
    if (BarrierInfo* info = other->GetComponentInParent<BarrierInfo>()) {
        if (info->Dead) return false;
        info->Dead = true;
        return true;
    }
    // An obstacle without a BarrierInfo has nowhere to keep the flag, so each of its contacts
    // counts as the first.
    return true;
}

}  // namespace

void RacerMissions::HandleContact(Runner_Player& r, Collider* other) {
    GameObject* obj = other->gameObject();
    const int layer = obj->layer();
    EffectManager* fx = r.assembly.effectMgr.get();
    SoundManager* snd = r.assembly.soundMgr.get();
    switch (layer) {
        case RunnerConst::LAYER_CAR: {
            if (snd) snd->PlayCrash();
            // The crash sound above and the knock below come with each contact; the death, the
            // explosion and the ram happen once per obstacle that has a BarrierInfo.
            if (MarkObstacleHit(other)) {
                if (!r.IsInvincible() && r.state != Runner_Player::RunnerState::DEAD) {
                    const Vec3 p = r.transform()->position(), t = obj->transform()->position();
                    Log::Info("{} crashed into {} at ({:.1f}, {:.1f}), truck at ({:.1f}, {:.1f})",
                              r.gameObject()->name(), obj->name(), p.x, p.z, t.x, t.z);
                    r.blood = 0;
                    // Set before the switch to DEAD, because RacerDeath::OnDead reads it to decide
                    // whether the user's wreck stops at the crash.
                    r.isCrashCar = true;
                    r.crashedInto = obj->transform();
                    r.SwitchState(Runner_Player::RunnerState::DEAD);
                    if (snd) snd->PlayHited(r.IsMale(), SoundResource::HIT2);
                }
                if (fx) fx->ShowCarExplode(obj->transform(), 1.5f);
                // An invincible racer survives and rams the truck; the random knock of 50 to 69
                // after the block still follows the ram.
                if (r.IsInvincible())
                    if (Rigidbody* rb = other->attachedRigidbody())
                        KnockAway::Ram(*rb, *r.transform(), r.speed, Runner_Player::ROAD_WIDTH);
            }
            Knock(other, r, 50, 69);
            break;
        }
        case RunnerConst::LAYER_BARRIER:
            KnockBarrier(r, other);
            r.RiderBeHit("BeHit1", false, false);
            if (snd) snd->PlayCollider(SoundResource::Box);
            break;
        case RunnerConst::LAYER_FINISH:
            r.SwitchState(Runner_Player::RunnerState::STOP);
            break;
        case RunnerConst::LAYER_BOOST1:
        case RunnerConst::LAYER_BOOST2:
            // Counted through the setter, so that the change is also posted.
            r.setMissionAccs(r.accs + 1);
            TakeBoostPad(r, layer);
            break;
        case RunnerConst::LAYER_BOOST3:
        case RunnerConst::LAYER_BOOST4:
            r.setMissionJump(r.jumps + 1);
            TakeBoostPad(r, layer);
            break;
        case RunnerConst::LAYER_ROCKET:
            r.ChangeWeapon(true);
            r.ChangeHand(false);
            if (snd) snd->PlayCollider(SoundResource::Rock);
            if (fx) fx->ShowRocketGet(obj->transform(), 2.0f);
            obj->SetActive(false);
            break;
        case RunnerConst::LAYER_ROCKETBOOST:
            EatRocketBoost(r, other);
            break;
        case RunnerConst::LAYER_DIAMOND:
            r.setMissionDiamonds(r.daimonds + 1);
            // The effect spawns above the diamond and removes it; without an effect manager
            // the diamond still goes.
            if (fx && fx->resource() && fx->resource()->Effect(EffectsResource::DiamondGet))
                fx->ShowDiamondGet(obj->transform(), 1.0f, true);
            else
                Object::Destroy(obj);
            // A destroyed diamond must not count twice before the end of the frame.
            other->setEnabled(false);
            if (snd) snd->PlayEatDiamond();
            break;
        default: break;
    }
}

void RacerMissions::TakeBoostPad(Runner_Player& r, int layer) {
    switch (layer) {
        case RunnerConst::LAYER_BOOST1: r.SetSpeedUp(Runner_Player::BOOSTSPEED_MAX, 1.5f, false); break;
        case RunnerConst::LAYER_BOOST2: r.SetSpeedUp(Runner_Player::BOOSTSPEED_MAX, 3.0f, false); break;
        // Both ramps pair a 1.5 s jump with a 1.5 s boost and differ only in height, 12 against
        // 15.
        case RunnerConst::LAYER_BOOST3:
            r.SetSpeedUp(Runner_Player::BOOSTSPEED_MAX, 1.5f, false);
            r.SetFly(12.0f, 1.5f);
            break;
        case RunnerConst::LAYER_BOOST4:
            r.SetSpeedUp(Runner_Player::BOOSTSPEED_MAX, 1.5f, false);
            r.SetFly(15.0f, 1.5f);
            break;
        default: break;
    }
}

void RacerMissions::KnockBarrier(Runner_Player& r, Collider* other) {
    // Each call adds one, whether or not the barrier was already marked, so repeats have to be
    // filtered before this call.
    r.setMissionBarriers(r.barriers + 1);
    // A knocked prop lies where it lands, and the riders behind ride through it.
    MarkObstacleHit(other);
    Knock(other, r, 20, 24);
}

// Searches the ids seen so far one by one. The list grows by one for each new object and is not
// cleared here, so an object stays used up as long as this record lives. The pointer must not be
// null.
bool RacerMissions::FirstTouch(const GameObject* obj) {
    const ObjectId id = obj->id();
    for (const ObjectId& seen : mTouched)
        if (seen == id) return false;
    mTouched.push_back(id);
    return true;
}

void RacerMissions::EatRocketBoost(Runner_Player& r, Collider* other) {
    r.ChangeWeapon(true);
    r.ChangeHand(false);
    if (SoundManager* snd = r.assembly.soundMgr.get()) snd->PlayCollider(SoundResource::Rock);
    GameObject* obj = other->gameObject();
    if (EffectManager* fx = r.assembly.effectMgr.get()) fx->ShowRocketGet(obj->transform(), 2.0f);
    // Only the first child is hidden and the object itself stays active, unlike the rocket pickup,
    // which is switched off whole.
    if (obj->transform()->childCount() > 0) obj->transform()->GetChild(0)->gameObject()->SetActive(false);
    // Comes before SetFly, which reads IsShootTresaureBox: with the shot already open, the rider's
    // start-jump pose is skipped.
    r.treasure.Open(r);
    r.SetSpeedUp(Runner_Player::BOOSTSPEED_MAX, 5.0f, false);
    r.SetFly(20.0f, 5.0f);
    if (CameraFollow* cam = CameraFollow::get()) cam->SwitchViewPoint2(cam->shootViewPoint, 0.5f);
}

// --- mission counters ------------------------------------------------------------------

void Runner_Player::NotifyMissionValueChanged(FieldType type) {
    // The event carries only the counter's id, so a listener has to get the value from the racer.
    if (MVCMsgController* bus = MVCMsgController::Instance())
        bus->SendEvent(EventID::RACING_UPDATE_MISSION, std::any(type));
}

// Each setter stores before it notifies; the other way round, a listener reading the counter
// during the event could get the old value. Setting an unchanged value posts as well.
void Runner_Player::setMissionKills(int v) { kills = v; NotifyMissionValueChanged(FieldType::KILL); }
void Runner_Player::setMissionJump(int v) { jumps = v; NotifyMissionValueChanged(FieldType::JUMP); }
void Runner_Player::setMissionAccs(int v) { accs = v; NotifyMissionValueChanged(FieldType::ACC); }
void Runner_Player::setMissionDiamonds(int v) { daimonds = v; NotifyMissionValueChanged(FieldType::DIAMOND); }
void Runner_Player::setMissionBoxs(int v) { boxs = v; NotifyMissionValueChanged(FieldType::BOX); }
void Runner_Player::setMissionBarriers(int v) { barriers = v; NotifyMissionValueChanged(FieldType::BARRIER); }
int Runner_Player::KillReward() const { return RunnerConst::KILL_REWARD_COIN * kills; }

}  // namespace kr
