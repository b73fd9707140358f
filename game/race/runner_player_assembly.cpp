// Filling a racer shell from store items: motorbike, rider, held weapons, the rider's
// animation controller, effects, sounds and, for AI racers, the card above the head.
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/render/fx/trail_renderer.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/core/runner_const.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"

namespace kr {

namespace {
// An empty handle is ignored, so callers need not know which models this racer was given.
void Show(const Handle<GameObject>& g, bool show) {
    if (GameObject* o = g.get()) o->SetActive(show);
}
}  // namespace

namespace {
// One pointer shared by the whole program and not owned here: the item must outlive its use, and
// the override lasts until it is set to null.
StoreObject* gUserWeaponOverride = nullptr;
}

void Runner_Player::SetUserWeaponOverride(StoreObject* w) { gUserWeaponOverride = w; }

// Asked by both SetupWeapon and ChangeWeapon, but models are built only in the former, so an
// override has to be set before Setup to appear in the hands.
StoreObject* Runner_Player::UserWeapon() {
    return gUserWeaponOverride ? gUserWeaponOverride : WeaponData::CurrentWeapon();
}

std::string Runner_Player::PrefabName() const { return rider ? rider->prefabName : std::string(); }
bool Runner_Player::IsMale() const { return !rider || rider->attr1 == RideData::MALE; }

void Runner_Player::SetLayer(GameObject* obj, int layer) {
    if (!obj) return;
    obj->setLayer(layer);
    // An inactive child is skipped with everything below it and keeps its old layer, even if it is
    // activated later.
    for (Transform* child : obj->transform()->children())
        if (child->gameObject()->activeSelf()) SetLayer(child->gameObject(), layer);
}

// The order matters. aiInfo comes first because motor, rider and weapon are chosen from it; the
// motorbike supplies the seat anchor for the rider; the rider model holds the arms that
// SetupWeapon searches for; and entering IDLE needs the effects in place.
void Runner_Player::Setup(const std::string& name, const LevelData::AIInfo* ai) {
    gameObject()->setName(name);
    aiInfo = ai;
    Standing = 0;
    IsShootTresaureBox = false;
    IsShootTresaureBoxClicked = false;
    body = transform()->Find("Body");
    SetupMoto();
    SetupRider();
    SetupWeapon();
    SetupBikeLogic();
    SetupEffect();
    SetupSound();
    SwitchState(RunnerState::IDLE);
}

void Runner_Player::SetupMoto() {
    moto = aiInfo ? aiInfo->Motor() : MotorData::CurrentMotor();
    if (!moto) return;
    // Set before the model is loaded, so a missing holder or prefab still leaves the racer with
    // its motor's blood.
    blood = savedBlood = moto->PowerValue();
    Transform* holder = transform()->Find("Body/Moto");
    GameObject* tmpl = Resources::Load("Moto/Run/" + moto->prefabName);
    if (!holder || !tmpl) return;
    GameObject* m = Instantiate(tmpl, holder, false);
    m->setName("Moto");
    SetLayer(m, gameObject()->layer());
    objMoto = m;
    ikRider = m->transform()->FindDeep("IK/Rider") ? m->transform()->FindDeep("IK/Rider") : m->transform()->Find("IK/Rider");
    wheelF = m->transform()->FindDeep("wheel_f");
    wheelB = m->transform()->FindDeep("wheel_b");
    // Without a box collider the three sizes keep their previous values, 0 on a new racer.
    if (BoxCollider* box = m->GetComponent<BoxCollider>()) {
        ColliderX = box->size().x;
        ColliderY = box->size().y;
        ColliderZ = box->size().z;
    }
}

void Runner_Player::SetupRider() {
    player = transform()->Find("Body/Rider");
    rider = aiInfo ? aiInfo->Rider() : RideData::CurrentRider();
    if (!rider || !player) return;
    GameObject* tmpl = Resources::Load("Rider/" + rider->prefabName);
    if (!tmpl) return;
    GameObject* r = Instantiate(tmpl, player.get(), false);
    r->setName(rider->prefabName);
    // Uses the anchor SetupMoto found; without one the rider stays where its prefab puts it.
    if (Transform* anchor = ikRider.get()) r->transform()->setLocalPosition(anchor->localPosition());
    SetLayer(r, gameObject()->layer());
    objRider = r;
    SetupRacerCard(player.get());
}

void Runner_Player::SetupWeapon() {
    weapon = aiInfo ? aiInfo->Weapon() : UserWeapon();
    // The handles are cleared first because each model below is created conditionally; otherwise
    // one from an earlier set-up could stay referenced.
    leftWeapon.reset();
    rightWeapon.reset();
    rockWeapon.reset();
    // With no Body/Rider node, the arms are searched for under the whole racer.
    Transform* root = player ? player.get() : transform();
    playerArmRight = root->FindDeep("arms_r");
    if (Transform* arm = playerArmRight.get()) {
        if (weapon) rightWeapon = WeaponData::CreateWeapon(arm, weapon);
        // A null from this hook means the racer gets no rocket model, and Show then ignores the
        // empty handle.
        if (StoreObject* rocket = RocketLauncher()) rockWeapon = WeaponData::CreateWeapon(arm, rocket);
    }
    playerArmLeft = root->FindDeep("arms_l");
    // A ranged weapon exists in the right hand only; other weapons get a second model on the left
    // arm.
    if (Transform* arm = playerArmLeft.get())
        if (weapon && weapon->attr1 != WeaponData::POWERTYPE_RANGED) leftWeapon = WeaponData::CreateWeapon(arm, weapon);
    playerAim = transform()->Find("Body/Aim");
    AttachWeaponManager();
    // Swing trails ride with the racer, not behind it on the road.
    for (TrailRenderer* trail : root->gameObject()->GetComponentsInChildren<TrailRenderer>(true)) trail->reference = root;
}

void Runner_Player::SetupBikeLogic() {
    if (Transform* p = player.get())
        if (Animator* animator = p->gameObject()->GetComponentInChildren<Animator>(true))
            AttachRiderLogic(animator->gameObject());
    // Runs even when no Animator was found, and after the rider logic is attached because
    // ChangeWeapon ends by passing the change on to the rider.
    HoldStartingWeapon();
}

StoreObject* Runner_Player::RocketLauncher() const { return WeaponData::rocket(); }

// On a boss level the user holds nothing until a rocket pick-up.
void Runner_Player::HoldStartingWeapon() {
    if (RunManager::IsBossLevel()) {
        ChangeWeapon(true);
        HideWeapon();
    } else {
        ChangeWeapon(false);
        ChangeHand(false);
    }
}

void Runner_Player::SetupEffect() {
    effectMgr = GetComponentInChildren<EffectManager>(true);
    if (EffectManager* fx = effectMgr.get()) fx->Setup(this);
}

void Runner_Player::SetupSound() {
    // An existing SoundManager is reused, so repeating the set-up does not add a second one.
    SoundManager* snd = GetComponent<SoundManager>();
    if (!snd) snd = gameObject()->AddComponent<SoundManager>();
    soundMgr = snd;
    snd->Setup(this);
}

// Keeps IsRock, the visible models and the weapon pointer in step. Going back from the rocket
// looks the normal weapon up again instead of remembering it.
void Runner_Player::ChangeWeapon(bool rock) {
    IsRock = rock;
    Show(rightWeapon, !rock);
    Show(leftWeapon, !rock);
    Show(rockWeapon, rock);
    weapon = rock ? WeaponData::rocket() : (aiInfo ? aiInfo->Weapon() : UserWeapon());
    RiderChangeWeapon(rock);
}

// Touches the models only: IsRock and weapon keep their values, and the next ChangeWeapon makes a
// model visible again.
void Runner_Player::HideWeapon() {
    Show(rightWeapon, false);
    Show(leftWeapon, false);
    Show(rockWeapon, false);
}

// Switches whole arms, not weapon models, so with both arms found exactly one is active.
void Runner_Player::ChangeHand(bool left) {
    if (Transform* l = playerArmLeft.get()) l->gameObject()->SetActive(left);
    if (Transform* r = playerArmRight.get()) r->gameObject()->SetActive(!left);
}

void Runner_Player::HideRaceCard(bool hide) { Show(racerCardObject, !hide); }

void Runner_Player::EnableHair(bool enable) {
    // Hair physics is whichever spring-bone component the rider model carries.
    GameObject* model = objRider.get();
    if (!model) return;
    // Matches by type name, case-sensitively, and includes inactive objects, so a component with
    // "Spring" anywhere in its type name is switched too.
    for (Component* c : model->GetComponentsInChildren<Component>(true))
        if (std::string_view(c->typeName()).find("Spring") != std::string_view::npos) c->setEnabled(enable);
}

void Runner_Player::PlayEfxUpgrade() {
    if (EffectManager* fx = effectMgr.get()) {
        // Hidden first, so that showing it is a real change even when an earlier upgrade still has
        // the effect on.
        fx->HideEffect(EffectManager::Upgrade);
        fx->ShowEffect(EffectManager::Upgrade, true, 0.0f);
    }
    if (SoundManager* snd = soundMgr.get()) snd->PlayUpgradeSound();
}

}  // namespace kr
