// The racer's calls into the rider's animation controller, weapon manager and racer card.
// They are made only when the rider module offers them, so the racer rides (without
// animation) in builds that lack it.
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/race/runner_player.h"
#include "game/data/weapon_data.h"

#if __has_include("game/rider/biker_logic.h")
#include "game/rider/biker_logic.h"
#define KR_HAS_BIKER_LOGIC 1
#endif
#if __has_include("game/rider/weapon_manager.h")
#include "game/rider/weapon_manager.h"
#define KR_HAS_WEAPON_MANAGER 1
#endif
#if __has_include("game/rider/racer_card.h")
#include "game/rider/racer_card.h"
#define KR_HAS_RACER_CARD 1
#endif

namespace kr {

namespace {
// Runs fn on the controller when it is of type T.
template <typename T, typename Fn>
void With(const Handle<Component>& h, Fn&& fn) {
    if (T* t = dynamic_cast<T*>(h.get())) fn(t);
}
}  // namespace

#ifdef KR_HAS_BIKER_LOGIC
#define KR_BIKER(call)                                                                 \
    With<BikerLogic>(bikerLogic, [&](auto* b) {                                        \
        if constexpr (requires { b->call; }) b->call;                                  \
    })
#else
#define KR_BIKER(call) (void)0
#endif

void Runner_Player::RiderSetStart(bool start) { KR_BIKER(SetStart(start)); (void)start; }
void Runner_Player::RiderStartJump() { KR_BIKER(SetStartJump()); }
void Runner_Player::RiderLoopJump() { KR_BIKER(SetLoopJump()); }
void Runner_Player::RiderEndJump() { KR_BIKER(SetEndJump()); }
void Runner_Player::RiderChangeWeapon(bool rock) { KR_BIKER(ChangeWeapon(rock)); (void)rock; }
void Runner_Player::RiderBeHit(const std::string& action, bool left, bool sound) {
    KR_BIKER(SetBeHit(action, left, sound));
    (void)action, (void)left, (void)sound;
}
void Runner_Player::RiderOnDead() { KR_BIKER(OnDead()); }
void Runner_Player::RiderRevive() { KR_BIKER(Revive()); }

void Runner_Player::AttachRiderLogic(GameObject* animatorObject) {
#ifdef KR_HAS_BIKER_LOGIC
    BikerLogic* logic = animatorObject->GetComponent<BikerLogic>();
    if (!logic) logic = animatorObject->AddComponent<BikerLogic>();
    bikerLogic = logic;
    Animator* animator = animatorObject->GetComponent<Animator>();
    [&](auto* b) {
        if constexpr (requires { b->Setup(animator, this); }) b->Setup(animator, this);
    }(logic);
#else
    (void)animatorObject;
#endif
}

void Runner_Player::AttachWeaponManager() {
#ifdef KR_HAS_WEAPON_MANAGER
    WeaponManager* mgr = GetComponent<WeaponManager>();
    if (!mgr) mgr = gameObject()->AddComponent<WeaponManager>();
    weaponMgr = mgr;
    StoreObject* rocket = mIsAI ? nullptr : WeaponData::rocket();
    Transform* l = playerArmLeft.get();
    Transform* r = playerArmRight.get();
    [&](auto* m) {
        if constexpr (requires { m->Setup(this, weapon, rocket, l, r); }) m->Setup(this, weapon, rocket, l, r);
    }(mgr);
#endif
}

void Runner_Player::SetupCardLogic() {
#ifdef KR_HAS_RACER_CARD
    if (GameObject* card = racerCardObject.get()) {
        if (RacerCard* rc = card->GetComponentInChildren<RacerCard>(true)) {
            racerCard = rc;
            [&](auto* c) {
                if constexpr (requires { c->Setup(); }) c->Setup();
            }(rc);
        }
    }
#endif
}

void Runner_Player::ShowCardPlace(int position) {
    HideRaceCard(false);
#ifdef KR_HAS_RACER_CARD
    With<RacerCard>(racerCard, [&](auto* c) {
        if constexpr (requires { c->SetPlayerPostion(position); }) c->SetPlayerPostion(position);
    });
#else
    (void)position;
#endif
}

}  // namespace kr
