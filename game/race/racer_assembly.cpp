/*
 * Builds a racer from its store items and later switches which parts show. An AI racer's items
 * come from aiInfo, the user's from the current choices. The set-up steps depend on their order:
 * the motorbike supplies the rider's anchor, the rider model goes in before the arms are searched
 * for, and the arms carry the weapons. The switching methods go through the stored handles and
 * skip a part that was not built.
 */
#include "game/race/racer_assembly.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/render/fx/trail_renderer.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/engine_tone.h"
#include "game/camera_fx/sound_manager.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/weapon_data.h"
#include "game/race/run_manager.h"
#include "game/race/runner_player.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/racer_card.h"
#include "game/rider/weapon_manager.h"

namespace kr {

namespace {
// Shared by the whole process and not owned; null means the store's current weapon counts.
StoreObject* gUserWeaponOverride = nullptr;

// An empty handle is passed over, so callers need not know which weapons were created.
void Show(const Handle<GameObject>& g, bool show) {
    if (GameObject* o = g.get()) o->SetActive(show);
}
}  // namespace

// The pointer is kept, not copied, so the item has to outlive its use. A racer already set up
// keeps its weapon until SetupWeapon or ChangeWeapon asks UserWeapon again.
void RacerAssembly::SetUserWeaponOverride(StoreObject* w) { gUserWeaponOverride = w; }

StoreObject* RacerAssembly::UserWeapon() {
    return gUserWeaponOverride ? gUserWeaponOverride : WeaponData::CurrentWeapon();
}

// Recursive. An inactive child is skipped with everything below it and keeps its old layer, while
// the object passed in is set even when inactive.
void RacerAssembly::SetLayer(GameObject* obj, int layer) {
    if (!obj) return;
    obj->setLayer(layer);
    for (Transform* child : obj->transform()->children())
        if (child->gameObject()->activeSelf()) SetLayer(child->gameObject(), layer);
}

void RacerAssembly::Setup(Runner_Player& r) {
    body = r.transform()->Find("Body");
    SetupMoto(r);
    SetupRider(r);
    SetupWeapon(r);
    SetupBikeLogic(r);
    SetupEffect(r);
    SetupSound(r);
}

void RacerAssembly::SetupMoto(Runner_Player& r) {
    moto = r.aiInfo ? r.aiInfo->Motor() : MotorData::CurrentMotor();
    if (!moto) return;
    // Set before the model is loaded, so a racer whose model is missing still starts with blood.
    r.blood = r.savedBlood = moto->PowerValue();
    Transform* holder = r.transform()->Find("Body/Moto");
    GameObject* tmpl = Resources::Load("Moto/Run/" + moto->prefabName);
    if (!holder || !tmpl) return;
    GameObject* m = Instantiate(tmpl, holder, false);
    m->setName("Moto");
    SetLayer(m, r.gameObject()->layer());
    objMoto = m;
    // If both lookups fail, ikRider stays empty and SetupRider leaves the rider model at the
    // position it was created with.
    ikRider = m->transform()->FindDeep("IK/Rider") ? m->transform()->FindDeep("IK/Rider") : m->transform()->Find("IK/Rider");
    wheelF = m->transform()->FindDeep("wheel_f");
    wheelB = m->transform()->FindDeep("wheel_b");
    // RacerCombat::CanAttack adds two racers' ColliderZ and halves the sum for melee reach, so a
    // bigger bike is hit from further off.
    if (BoxCollider* box = m->GetComponent<BoxCollider>()) {
        r.ColliderX = box->size().x;
        r.ColliderY = box->size().y;
        r.ColliderZ = box->size().z;
    }
}

void RacerAssembly::SetupRider(Runner_Player& r) {
    // This is the holder in the shell, not the model, so the handle is set even when no rider item
    // or model is found.
    player = r.transform()->Find("Body/Rider");
    rider = r.aiInfo ? r.aiInfo->Rider() : RideData::CurrentRider();
    if (!rider || !player) return;
    GameObject* tmpl = Resources::Load("Rider/" + rider->prefabName);
    if (!tmpl) return;
    GameObject* model = Instantiate(tmpl, player.get(), false);
    model->setName(rider->prefabName);
    if (Transform* anchor = ikRider.get()) model->transform()->setLocalPosition(anchor->localPosition());
    SetLayer(model, r.gameObject()->layer());
    objRider = model;
    r.SetupRacerCard(player.get());
}

void RacerAssembly::SetupWeapon(Runner_Player& r) {
    r.weapon = r.aiInfo ? r.aiInfo->Weapon() : UserWeapon();
    const StoreObject* weapon = r.weapon;
    // Cleared first, so a weapon or arm that is absent this time leaves an empty handle and not
    // one from an earlier set-up.
    leftWeapon.reset();
    rightWeapon.reset();
    rockWeapon.reset();
    Transform* root = player ? player.get() : r.transform();
    playerArmRight = root->FindDeep("arms_r");
    if (Transform* arm = playerArmRight.get()) {
        if (weapon) rightWeapon = WeaponData::CreateWeapon(arm, weapon);
        // The launcher shares the right arm with the normal weapon; ChangeWeapon decides which of
        // the two shows.
        if (StoreObject* rocket = r.RocketLauncher()) rockWeapon = WeaponData::CreateWeapon(arm, rocket);
    }
    playerArmLeft = root->FindDeep("arms_l");
    // A ranged weapon is held in the right hand only; other kinds get a second model on the left
    // arm.
    if (Transform* arm = playerArmLeft.get())
        if (weapon && weapon->attr1 != WeaponData::POWERTYPE_RANGED) leftWeapon = WeaponData::CreateWeapon(arm, weapon);
    r.playerAim = r.transform()->Find("Body/Aim");
    AttachWeaponManager(r);
    // Swing trails ride with the racer, not behind it on the road.
    for (TrailRenderer* trail : root->gameObject()->GetComponentsInChildren<TrailRenderer>(true)) trail->reference = root;
}

// Runs near the end of SetupWeapon because it passes on r.weapon and both arms. A manager already
// on the racer is reused, so a repeated set-up does not add a second one.
void RacerAssembly::AttachWeaponManager(Runner_Player& r) {
    WeaponManager* mgr = r.GetComponent<WeaponManager>();
    if (!mgr) mgr = r.gameObject()->AddComponent<WeaponManager>();
    weaponMgr = mgr;
    mgr->Setup(&r, r.weapon, r.RocketLauncher(), playerArmLeft.get(), playerArmRight.get());
    bikerAttack = r.GetComponentInChildren<AnimationAttack>(true);
    if (AnimationAttack* a = bikerAttack.get()) a->SetTarget(&r);
}

void RacerAssembly::SetupBikeLogic(Runner_Player& r) {
    if (Transform* p = player.get())
        if (Animator* animator = p->gameObject()->GetComponentInChildren<Animator>(true)) {
            // The logic sits on the object that carries the Animator, which need not be the Rider
            // holder itself.
            GameObject* holder = animator->gameObject();
            BikerLogic* logic = holder->GetComponent<BikerLogic>();
            if (!logic) logic = holder->AddComponent<BikerLogic>();
            r.bikerLogic = logic;
            logic->Setup(holder->GetComponent<Animator>(), &r);
        }
    r.HoldStartingWeapon();
}

void RacerAssembly::SetupEffect(Runner_Player& r) {
    effectMgr = r.GetComponentInChildren<EffectManager>(true);
    if (EffectManager* fx = effectMgr.get()) fx->Setup(&r);
}

void RacerAssembly::SetupSound(Runner_Player& r) {
    SoundManager* snd = r.GetComponent<SoundManager>();
    if (!snd) snd = r.gameObject()->AddComponent<SoundManager>();
    soundMgr = snd;
    snd->Setup(&r);
    // Only the user's own engine is heard: nine of them would drown the race.
    if (!r.aiInfo && !r.GetComponent<EngineTone>()) r.gameObject()->AddComponent<EngineTone>()->Setup(&r);
}

// The flag, the visible models and r.weapon change together, because UpdateAttack picks its attack
// loop by IsRock while that loop reads its actions from r.weapon. Leaving the launcher looks the
// normal weapon up again instead of restoring a saved pointer.
void RacerAssembly::ChangeWeapon(Runner_Player& r, bool rock) {
    r.IsRock = rock;
    Show(rightWeapon, !rock);
    Show(leftWeapon, !rock);
    Show(rockWeapon, rock);
    r.weapon = rock ? WeaponData::rocket() : (r.aiInfo ? r.aiInfo->Weapon() : UserWeapon());
    if (BikerLogic* b = r.bikerLogic.get()) b->ChangeWeapon(rock);
}

// Only the models go; r.weapon and IsRock stay as they are. Hiding the launcher also stops
// RockAttack, since UpdateAttack wants its model active.
void RacerAssembly::HideWeapon() {
    Show(rightWeapon, false);
    Show(leftWeapon, false);
    Show(rockWeapon, false);
}

// Switches whole arms, so the weapon models attached to an arm appear and vanish with it.
void RacerAssembly::ChangeHand(bool left) {
    if (Transform* l = playerArmLeft.get()) l->gameObject()->SetActive(left);
    if (Transform* rt = playerArmRight.get()) rt->gameObject()->SetActive(!left);
}

void RacerAssembly::HideRaceCard(bool hide) { Show(racerCardObject, !hide); }

void RacerAssembly::ShowCardPlace(int position) {
    HideRaceCard(false);
    if (RacerCard* rc = racerCard.get()) rc->SetPlayerPostion(position);
}

void RacerAssembly::EnableHair(bool enable) {
    // Hair physics is whichever spring-bone component the rider model carries.
    GameObject* model = objRider.get();
    if (!model) return;
    // The match is by type name, so a hair component is switched only if its name contains Spring.
    for (Component* c : model->GetComponentsInChildren<Component>(true))
        if (std::string_view(c->typeName()).find("Spring") != std::string_view::npos) c->setEnabled(enable);
}

void RacerAssembly::PlayEfxUpgrade() {
    if (EffectManager* fx = effectMgr.get()) {
        fx->HideEffect(EffectManager::Upgrade);
        fx->ShowEffect(EffectManager::Upgrade, true, 0.0f);
    }
    if (SoundManager* snd = soundMgr.get()) snd->PlayUpgradeSound();
}

}  // namespace kr
