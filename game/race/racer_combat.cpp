/*
 * Runs the user's attacks and takes blood from racers. UpdateAttack picks the common or the rocket
 * loop by IsRock. Either loop starts an action when none is playing and on later frames answers
 * the CanAim, CanHit and CanShoot signals, resetting the one-time ones once used. mAttackAim
 * carries the common loop's targets from the start of an action to its shot. Melee blows go
 * straight to AddBlood, while shots hand their power to the weapon manager.
 */
#include "game/race/racer_combat.h"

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
#include "game/race/road/boss_base.h"
#include "game/race/run_manager.h"
#include "game/race/treasure_box.h"
#include "game/race/runner_player.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/weapon_manager.h"

namespace kr {

using RunnerState = Runner_Player::RunnerState;

// A zero attr2 means the power is not split, which also avoids dividing by zero. The division is
// whole-number: power 100 over 3 gives 33.
int RacerCombat::PowerPerHit(const StoreObject* weapon) {
    if (!weapon) return 0;
    return weapon->attr2 != 0 ? weapon->PowerValue() / weapon->attr2 : weapon->PowerValue();
}

// The angle is unsigned and includes height: 0 is straight ahead, 180 straight behind. Two racers
// at the same point give 0 instead of a division by zero, and the clamp keeps a rounded cosine
// just above 1 from making acos return NaN.
float RacerCombat::ShootAngle(const Runner_Player& from, const Runner_Player& to) {
    const Vec3 d = to.transform()->position() - from.transform()->position();
    const float len = glm::length(d);
    if (len <= 0.0f) return 0.0f;
    const float c = Clamp(glm::dot(from.transform()->forward(), d / len), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

std::vector<Runner_Player*> RacerCombat::CanAttack(const Runner_Player& user, AttackArea area) const {
    std::vector<Runner_Player*> found;
    RunManager* rm = RunManager::get();
    const StoreObject* weapon = user.weapon;
    if (!rm || !weapon) return found;
    const Vec3 me = user.transform()->position();
    const bool ranged = weapon->attr1 == WeaponData::POWERTYPE_RANGED;
    const bool group = weapon->attr1 == WeaponData::POWERTYPE_GROUP;
    for (const auto& handle : rm->AIPlayers) {
        Runner_Player* ai = handle.get();
        if (!ai || ai->state != RunnerState::RACING || ai->mIsFlying != user.mIsFlying) continue;
        if (!ai->gameObject()->activeInHierarchy()) continue;  // taken off the road
        const Vec3 at = ai->transform()->position();
        const float d = at.z - me.z;
        if (ranged) {
            if (!(d > 2.0f && d < weapon->distance) || ShootAngle(user, *ai) > Runner_Player::MAXSHOOTANGLE) continue;
        } else {
            // With lengths of 2 and 3 the centres must be less than 2.5 apart along the road; the
            // weapon's distance limits only the sideways gap.
            if (!(std::fabs(d) < (ai->ColliderZ + user.ColliderZ) / 2.0f)) continue;
            if (!(std::fabs(at.x - me.x) < weapon->distance)) continue;
        }
        // Targets are taken in slot order, not by nearness. Racers on the wrong side are never
        // added, so a single-target weapon goes on looking past them.
        if (!group && !found.empty()) break;
        if (area == AttackArea::All || (area == AttackArea::Right && at.x > me.x) ||
            (area == AttackArea::Left && at.x < me.x))
            found.push_back(ai);
    }
    return found;
}

// Actions whose name starts with Attack share one shake; names other than these and Kick cause
// none.
void RacerCombat::ShakeForBlow(const std::string& action) {
    CameraShake* shake = CameraShake::get();
    if (!shake) return;
    if (action == "Kick") shake->Shake(CameraShake::KICK);
    else if (action.rfind("Attack", 0) == 0) shake->Shake(CameraShake::HIT);
}

// Each part is skipped when its component is missing. Without an aim point the effect is still
// shown, with no position given.
void RacerCombat::LandBlow(Runner_Player& striker, Runner_Player& victim, bool left) {
    if (BikerLogic* logic = victim.bikerLogic.get())
        logic->SetBeHit(left, striker.weapon ? striker.weapon->hit : std::string(), true);
    if (EffectManager* fx = victim.assembly.effectMgr.get()) {
        std::optional<Vec3> at;
        if (const Transform* aim = victim.playerAim.get()) at = aim->position();
        fx->ShowEffect(EffectManager::WeaponHit, true, 1.0f, at);
    }
    if (SoundManager* snd = striker.assembly.soundMgr.get()) snd->PlayWeaponHit();
}

void RacerCombat::UpdateAttack(Runner_Player& user) {
    if (user.state != RunnerState::RACING) return;
    if (user.IsRock) {
        // The cool-down is not asked for here, unlike for the normal weapon. The return below also
        // applies while the launcher is hidden, so CommonAttack does not run with IsRock set.
        if (GameObject* rock = user.assembly.rockWeapon.get(); rock && rock->activeInHierarchy()) RockAttack(user);
        return;
    }
    if (RunManager::IsBossLevel()) return;
    if (WeaponManager* wm = user.assembly.weaponMgr.get(); wm && wm->CoolTime()) CommonAttack(user);
}

void RacerCombat::CommonAttack(Runner_Player& user) {
    BikerLogic* logic = user.bikerLogic.get();
    AnimationAttack* signals = user.assembly.bikerAttack.get();
    WeaponManager* wm = user.assembly.weaponMgr.get();
    const StoreObject* weapon = user.weapon;
    if (!logic || !signals || !wm || !weapon) return;

    // A new action starts only with somebody in reach. Its targets are kept as handles because
    // they are used on later frames, when a racer may be gone.
    if (!logic->Attacking(weapon->actions)) {
        std::vector<Runner_Player*> targets = CanAttack(user, AttackArea::All);
        if (targets.empty()) return;
        logic->WeaponAttack(targets.front()->transform()->position().x < user.transform()->position().x);
        mAttackAim.assign(targets.begin(), targets.end());
        return;
    }

    auto firstAim = [this]() -> Runner_Player* { return mAttackAim.empty() ? nullptr : mAttackAim.front().get(); };
    if (weapon->attr1 == WeaponData::POWERTYPE_RANGED) {
        Runner_Player* first = firstAim();
        // Distance is not part of this test, so a gun keeps a target that has drawn out of range
        // as long as it is not dead and stays inside the cone. Otherwise the list is rebuilt and
        // may end up empty.
        const bool keep =
            first && first->state != RunnerState::DEAD && ShootAngle(user, *first) <= Runner_Player::MAXSHOOTANGLE;
        if (!keep) {
            mAttackAim.clear();
            std::vector<Runner_Player*> targets = CanAttack(user, AttackArea::All);
            if (!targets.empty()) {
                mAttackAim.assign(targets.begin(), targets.end());
                logic->SetShootAim(targets.front()->playerAim.get());
            }
        }
    }

    // The value 2 ends the aiming and is cleared. The value 1 is left set, so the aim is refreshed
    // each frame and follows a change of target.
    if (signals->CanAim == 2) {
        logic->SetShootAim(nullptr);
        signals->CanAim = 0;
    } else if (signals->CanAim == 1) {
        Runner_Player* first = firstAim();
        logic->SetShootAim(first ? first->playerAim.get() : nullptr);
    }

    if (signals->CanHit == 1) {
        // Reach is tested afresh, since racers have moved since the swing began. Unless the weapon
        // strikes a group, only the side the blow comes from counts.
        const bool left = logic->Left(wm);
        const std::vector<Runner_Player*> targets =
            CanAttack(user, weapon->attr1 == WeaponData::POWERTYPE_GROUP ? AttackArea::All
                                                                         : (left ? AttackArea::Left : AttackArea::Right));
        if (targets.empty()) return;  // the window stays open
        mAttackAim.clear();
        const std::string& action = wm->CurrentAction();
        const bool kick = action == "Kick";
        ShakeForBlow(action);
        for (Runner_Player* target : targets) {
            Log::Info("race: the user's {} hits {} at {:.2f} s", action, target->gameObject()->name(), Time::time());
            // The kick comes before the blood loss, which may already put the target in DEAD; the
            // hurt face is for survivors.
            if (kick) target->Kicked();
            target->AddBlood(-user.Power());
            if (target->state != RunnerState::DEAD) target->ShowHurtFace();
            LandBlow(user, *target, left);
        }
        signals->CanHit = 2;  // one hit per window
    } else if (signals->CanShoot) {
        // Each target that still exists gets a shot with the full Power. The signal is cleared
        // even when nobody was left to shoot at, so it fires once.
        for (const auto& h : mAttackAim)
            if (Runner_Player* target = h.get()) wm->WeaponShoot(target->playerAim.get(), user.Power());
        signals->CanShoot = false;
    }
}

Transform* RacerCombat::RocketTarget(const Runner_Player& user) {
    RunManager* rm = RunManager::get();
    if (!rm) return nullptr;
    if (RunManager::IsBossLevel()) {
        GameObject* boss = rm->Boss.get();
        const BossBase* b = rm->BossComponent();
        // A missing, inactive or dead boss gives null, and RockAttack then does not even start an
        // action.
        return boss && boss->activeInHierarchy() && !(b && b->Dead()) ? boss->transform() : nullptr;
    }
    // Outside boss levels the rocket has no target until the user has tapped.
    if (!user.treasure.IsShootTresaureBoxClicked) return nullptr;
    GameObject* box = rm->TBox.get();
    if (!box || !box->activeInHierarchy()) return nullptr;
    return TreasureBox::AimOf(box);
}

void RacerCombat::RockAttack(Runner_Player& user) {
    BikerLogic* logic = user.bikerLogic.get();
    AnimationAttack* signals = user.assembly.bikerAttack.get();
    WeaponManager* wm = user.assembly.weaponMgr.get();
    const StoreObject* weapon = user.weapon;
    Transform* target = RocketTarget(user);
    // The target is looked up every frame, so if it disappears during the action the signals are
    // left untouched.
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
        wm->RocketShoot(target, user.Power(), user.speed);
        signals->CanShoot = false;
    }
}

// The change is signed, so damage comes in as a negative number. An invincible racer ignores gains
// as well as losses. Blood of 30 with a change of -50 is stored as 0, not -20.
void RacerCombat::AddBlood(Runner_Player& r, int num) {
    if (r.state != RunnerState::RACING) return;
    if (r.IsInvincible()) return;
    r.blood += num;
    const bool died = r.blood <= 0;
    if (died) {
        r.blood = 0;
        r.isCrashCar = false;
        Log::Info("race: {} is down at {:.2f} s", r.gameObject()->name(), Time::time());
        // Blood and isCrashCar are settled first, so whatever the switch runs sees their final
        // values. The RACING check above then keeps a dead racer from dying again.
        r.SwitchState(RunnerState::DEAD);
    }
    r.OnBloodChanged(died);
}

void RacerCombat::ShotEnded(Runner_Player& user, const std::string& from) {
    if (from == "Shoot6") {
        // The rocket has left: the normal weapon comes back.
        user.ChangeWeapon(false);
        // ChangeWeapon has just shown the normal models, so hiding them in a boss level has to
        // come after it. Elsewhere the right arm is made the active one.
        if (RunManager::IsBossLevel())
            user.HideWeapon();
        else
            user.ChangeHand(false);
    } else if (!user.IsRock && user.weapon) {
        if (SoundManager* snd = user.assembly.soundMgr.get()) snd->PlayWeaponReload(user.weapon->prefabName);
    }
}

}  // namespace kr
