#pragma once
// RacerAssembly: a racer shell filled from store items, and what it holds. Setup puts the
// motorbike model and its collider size, the rider model, the held weapons (and the user's
// rocket launcher), the rider's animation controller, the weapon manager, effects, sounds
// and, for an AI racer, the card above the head into the shell; weapon switching shows and
// hides the held models.
//
// Shell layout (assets/resources/Player/*.json):
//   <root>   Runner_Player, Rigidbody (kinematic), BoxCollider (trigger)
//     Body   leans with the steering
//       Moto   the motorbike model goes under here
//       Rider  the rider model goes under here
//       Aim    where others aim and hit effects show
#include "engine/core/handle.h"

namespace kr {

class AnimationAttack;
class EffectManager;
class GameObject;
class RacerCard;
class Runner_Player;
class SoundManager;
class StoreObject;
class Transform;
class WeaponManager;

class RacerAssembly {
public:
    StoreObject* moto = nullptr;
    StoreObject* rider = nullptr;
    Handle<GameObject> objMoto;
    Handle<GameObject> objRider;  // the rider model (it leaves the bike on a death)
    Handle<Transform> body, wheelF, wheelB;
    Handle<Transform> player, ikRider, playerArmLeft, playerArmRight;
    Handle<GameObject> leftWeapon, rightWeapon, rockWeapon;
    Handle<EffectManager> effectMgr;
    Handle<SoundManager> soundMgr;
    Handle<AnimationAttack> bikerAttack;
    Handle<WeaponManager> weaponMgr;
    Handle<RacerCard> racerCard;  // AI racers only
    Handle<GameObject> racerCardObject;

    // The six set-up steps, in order: motorbike, rider, weapons, rider logic, effects, sound.
    void Setup(Runner_Player& racer);
    void ChangeWeapon(Runner_Player& racer, bool rock);
    void HideWeapon();
    void ChangeHand(bool left);
    void HideRaceCard(bool hide);
    void EnableHair(bool enable);
    void PlayEfxUpgrade();
    void ShowCardPlace(int position);

    static void SetLayer(GameObject* obj, int layer);
    // The user's weapon: the store's current choice, unless a quick race put another one in
    // the user's hands for this process (the saved choice is left alone).
    static StoreObject* UserWeapon();
    static void SetUserWeaponOverride(StoreObject* weapon);

private:
    void SetupMoto(Runner_Player& racer);
    void SetupRider(Runner_Player& racer);
    void SetupWeapon(Runner_Player& racer);
    void SetupBikeLogic(Runner_Player& racer);
    void SetupEffect(Runner_Player& racer);
    void SetupSound(Runner_Player& racer);
    void AttachWeaponManager(Runner_Player& racer);
};

}  // namespace kr
