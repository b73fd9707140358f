// The user's combat: which AI racers are in reach, and the attack loop that swings, aims,
// lands hits in the animation's hit window and fires on its shot signal.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/camera_fx/camera_shake.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/runner_const.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/weapon_manager.h"

namespace kr {

// Integer damage for one blow or shot, 0 without a weapon. A nonzero attr2 divides the weapon's
// power; zero means the power is used whole, which also keeps the division from running on zero.
int Runner_Player::Power() const {
    if (!weapon) return 0;
    return weapon->attr2 != 0 ? weapon->PowerValue() / weapon->attr2 : weapon->PowerValue();
}

// Angle in degrees between this racer's forward and the line to the other, 0 dead ahead and 180
// right behind. Two racers on the same spot count as 0, since there is no direction to normalise.
// The clamp keeps rounding from pushing the cosine past 1, where acos returns NaN.
float Runner_Player::ShootAngle(const Runner_Player* ai) const {
    const Vec3 to = ai->transform()->position() - transform()->position();
    const float len = glm::length(to);
    if (len <= 0.0f) return 0.0f;
    const float c = Clamp(glm::dot(transform()->forward(), to / len), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Scans AIPlayers in list order, so a weapon that isn't POWERTYPE_GROUP gets the first match in
// that list, not the nearest. A racer level with the user in x matches only AttackArea::All. Both
// sides must be flying or both on the ground.
std::vector<Runner_Player*> Runner_Player::CanAttack(AttackArea area) const {
    std::vector<Runner_Player*> found;
    RunManager* rm = RunManager::get();
    if (!rm || !weapon) return found;
    const Vec3 me = transform()->position();
    const bool ranged = weapon->attr1 == WeaponData::POWERTYPE_RANGED;
    const bool group = weapon->attr1 == WeaponData::POWERTYPE_GROUP;
    for (const auto& handle : rm->AIPlayers) {
        Runner_Player* ai = handle.get();
        if (!ai || ai->state != RunnerState::RACING || ai->mIsFlying != mIsFlying) continue;
        if (!ai->gameObject()->activeInHierarchy()) continue;  // taken off the road
        const Vec3 at = ai->transform()->position();
        const float d = at.z - me.z;
        if (ranged) {
            // A ranged weapon reaches forward only: with a distance of 20, a racer 2 ahead is too
            // close, one 10 ahead qualifies if it is within MAXSHOOTANGLE, and one behind never
            // does.
            if (!(d > 2.0f && d < weapon->distance) || ShootAngle(ai) > MAXSHOOTANGLE) continue;
        } else {
            // Beside means the two colliders overlap along the road: with lengths of 2 and 2.4 the
            // centres must be less than 2.2 apart. The weapon's distance then limits the sideways
            // gap.
            if (!(std::fabs(d) < (ai->ColliderZ + ColliderZ) / 2.0f)) continue;
            if (!(std::fabs(at.x - me.x) < weapon->distance)) continue;
        }
        if (!group && !found.empty()) break;
        if (area == AttackArea::All || (area == AttackArea::Right && at.x > me.x) ||
            (area == AttackArea::Left && at.x < me.x))
            found.push_back(ai);
    }
    return found;
}

void Runner_Player::ShakeForBlow(const std::string& action) {
    CameraShake* shake = CameraShake::get();
    if (!shake) return;
    if (action == "Kick") shake->Shake(CameraShake::KICK);
    else if (action.rfind("Attack", 0) == 0) shake->Shake(CameraShake::HIT);
}

// The victim's rider and effect manager show the blow, while the sound comes from the attacker's
// own manager. Without a playerAim the effect is asked for with no position.
void Runner_Player::LandBlow(Runner_Player& victim, bool left) {
    if (BikerLogic* logic = victim.bikerLogic.get()) logic->SetBeHit(left, weapon ? weapon->hit : std::string(), true);
    if (EffectManager* fx = victim.effectMgr.get()) {
        std::optional<Vec3> at;
        if (const Transform* aim = victim.playerAim.get()) at = aim->position();
        fx->ShowEffect(EffectManager::WeaponHit, true, 1.0f, at);
    }
    if (SoundManager* snd = soundMgr.get()) snd->PlayWeaponHit();
}

// Picks one attack mode per step. While IsRock is set the common attack can't run, even if the
// rocket weapon is inactive, and on boss levels the rocket is the only attack.
void Runner_Player::UpdateAttack() {
    if (state != RunnerState::RACING) return;
    if (IsRock) {
        if (GameObject* rock = rockWeapon.get(); rock && rock->activeInHierarchy()) RockAttack();
        return;
    }
    if (RunManager::IsBossLevel()) return;
    // CoolTime gates the whole of CommonAttack, so the animation's signals are also read only
    // while it returns true.
    if (WeaponManager* wm = weaponMgr.get(); wm && wm->CoolTime()) CommonAttack();
}

// Runs over many steps: the first starts the swing and stores its targets, and later ones, while
// the animation plays, act on the flags in AnimationAttack. Each flag is cleared or moved on once
// used, so a signal that lasts several frames acts once.
void Runner_Player::CommonAttack() {
    BikerLogic* logic = bikerLogic.get();
    AnimationAttack* signals = bikerAttack.get();
    WeaponManager* wm = weaponMgr.get();
    if (!logic || !signals || !wm || !weapon) return;

    // Nothing starts without a target in reach. The swing goes to the side of the first one, and
    // the signals wait for a later step.
    if (!logic->Attacking(weapon->actions)) {
        std::vector<Runner_Player*> targets = CanAttack(AttackArea::All);
        if (targets.empty()) return;
        logic->WeaponAttack(targets.front()->transform()->position().x < transform()->position().x);
        mAttackAim.assign(targets.begin(), targets.end());
        return;
    }

    auto firstAim = [this]() -> Runner_Player* { return mAttackAim.empty() ? nullptr : mAttackAim.front().get(); };
    if (weapon->attr1 == WeaponData::POWERTYPE_RANGED) {
        Runner_Player* first = firstAim();
        // The stored aim is kept until it is gone, dead or outside the angle. Its distance isn't
        // checked again, so a target drifting out of range mid-shot stays the aim.
        const bool keep = first && first->state != RunnerState::DEAD && ShootAngle(first) <= MAXSHOOTANGLE;
        if (!keep) {
            mAttackAim.clear();
            std::vector<Runner_Player*> targets = CanAttack(AttackArea::All);
            if (!targets.empty()) {
                mAttackAim.assign(targets.begin(), targets.end());
                logic->SetShootAim(targets.front()->playerAim.get());
            }
        }
    }

    // 1 keeps the aim refreshed on every step, and 2 releases it once and falls back to 0.
    if (signals->CanAim == 2) {
        logic->SetShootAim(nullptr);
        signals->CanAim = 0;
    } else if (signals->CanAim == 1) {
        Runner_Player* first = firstAim();
        logic->SetShootAim(first ? first->playerAim.get() : nullptr);
    }

    if (signals->CanHit == 1) {
        const bool left = logic->Left(wm);
        // Victims are looked up afresh at the moment of the hit, on the side of the striking hand,
        // so a stored target that has moved away is spared and another racer now alongside can be
        // struck instead.
        const std::vector<Runner_Player*> targets =
            CanAttack(weapon->attr1 == WeaponData::POWERTYPE_GROUP ? AttackArea::All
                                                                   : (left ? AttackArea::Left : AttackArea::Right));
        if (targets.empty()) return;  // the window stays open
        mAttackAim.clear();
        const std::string& action = wm->CurrentAction();
        const bool kick = action == "Kick";
        ShakeForBlow(action);
        for (Runner_Player* target : targets) {
            Log::Info("race: the user's {} hits {} at {:.2f} s", action, target->gameObject()->name(), Time::time());
            if (kick) target->Kicked();
            target->AddBlood(-Power());
            // AddBlood may have just killed the target, so the state is read after it.
            if (target->state != RunnerState::DEAD) target->ShowHurtFace();
            LandBlow(*target, left);
        }
        signals->CanHit = 2;  // one hit per window
    } else if (signals->CanShoot) {
        // The handles are resolved at the moment of firing, so a target that no longer resolves is
        // passed over. The signal is used up even if nothing was shot.
        for (const auto& h : mAttackAim)
            if (Runner_Player* target = h.get()) wm->WeaponShoot(target->playerAim.get(), Power());
        signals->CanShoot = false;
    }
}

// On boss levels the target is the active boss. Elsewhere it is the treasure box, and only after
// the tap has set IsShootTresaureBoxClicked, so no rocket leaves before the tap.
Transform* Runner_Player::RocketTarget() const {
    RunManager* rm = RunManager::get();
    if (!rm) return nullptr;
    if (RunManager::IsBossLevel()) {
        GameObject* boss = rm->Boss.get();
        return boss && boss->activeInHierarchy() ? boss->transform() : nullptr;
    }
    if (!IsShootTresaureBoxClicked) return nullptr;
    GameObject* box = rm->TBox.get();
    if (!box || !box->activeInHierarchy()) return nullptr;
    // The box's sweeping aim mark when it has one.
    if (Transform* mark = box->transform()->FindDeep("AimMark")) return mark;
    return box->transform();
}

// Same start-then-signals pattern as CommonAttack, but the target is looked up on every step. With
// no target it returns before touching the signals, which stay as they are until there is one.
void Runner_Player::RockAttack() {
    BikerLogic* logic = bikerLogic.get();
    AnimationAttack* signals = bikerAttack.get();
    WeaponManager* wm = weaponMgr.get();
    Transform* target = RocketTarget();
    if (!logic || !signals || !wm || !weapon || !target) return;
    if (!logic->Attacking(weapon->actions)) {
        logic->WeaponRock(weapon);
        return;
    }
    if (signals->CanAim == 2) {
        logic->SetShootAim(nullptr);
        signals->CanAim = 0;
    } else if (signals->CanAim == 1) {
        logic->SetShootAim(target);
    }
    if (signals->CanShoot) {
        wm->RocketShoot(target, Power(), speed);
        signals->CanShoot = false;
    }
}

}  // namespace kr
