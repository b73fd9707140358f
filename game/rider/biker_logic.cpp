/*
 * Drives a rider's Animator from race code and reports back what it plays. Setup ties the rider to
 * its host, builds the action table and hooks the IK pass; requests such as WeaponAttack, SetBeHit
 * or SetStartJump then raise an action's Click flag and set an Animator parameter. Update compares
 * the Animator's current states with the last ones seen, and a change runs ActionEnd or
 * ActionHitEnd, which lower the flag of the state left and load the limb weights that OnIKPass
 * applies. Death leaves this path: OnDead stops the Animator and hands the body to the ragdoll, or
 * to a plain tumble without one, until Revive.
 */
#include "game/rider/biker_logic.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/rider_host.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/name_search.h"
#include "game/rider/rider_view.h"
#include "game/rider/weapon_manager.h"

namespace kr {

KR_REGISTER_COMPONENT(BikerLogic);

using AttackType = IKInfo::AttackType;

// Order matters: the jump methods read entry 2 and SetBeHit reads entry 3 by index, and BindStates
// fills mActionStates in parallel with this list. New names belong at the end.
const std::vector<std::string> BikerLogic::ActionList = {
    "Stand",   "Ride",    "JumpStart", "Kick",    "Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Attack6",
    "Attack7", "Attack8", "Shoot1",    "Shoot2",  "Shoot3",  "Shoot4",  "Shoot5",  "Shoot6"};
const std::vector<std::string> BikerLogic::HitActionList = {"Null", "BeHit1", "BeHit2", "BeHit3"};

namespace {

// Turns an action name into its trigger name, so "Attack1" fires "attack1". The lambda takes
// unsigned char because tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

// Copies carry no run-time state: a copied rider is set up again by its racer.
BikerLogic::BikerLogic(const BikerLogic& o) : Component(o) {}

Animator* BikerLogic::biker() const { return mBiker.get(); }
// mHost is a raw pointer, so it is handed out only while the handle to the host's component still
// holds.
RiderHost* BikerLogic::target() const { return mHostComponent ? mHost : nullptr; }
AimIK* BikerLogic::bikerAimIk() const { return mAim.get(); }

Transform* BikerLogic::racerRoot() const {
    if (Component* c = mHostComponent.get()) return c->transform();
    return transform();
}

void BikerLogic::Trace(const std::string& line) const {
    RiderHost* host = target();
    if (host && host->RiderIsUser()) Log::Info("{}", line);
}

// The table must be built before SetIK and before the weapon lookup below, since both go through
// Info.
void BikerLogic::Setup(Animator* player, RiderHost* bike) {
    mBiker = player;
    mHost = bike;
    mHostComponent = bike ? bike->RiderHostComponent() : nullptr;
    Transform* root = racerRoot();

    const std::vector<Transform*> targets = FindTransformsByName(root, {"HandleL", "HandleR", "FeetL", "FeetR"});
    // OnIKPass reads these slots by position: left hand, right hand, left foot, right foot. Slots
    // beyond the end of the result become null, and that pass skips them.
    for (size_t i = 0; i < IK_Target.size(); ++i) IK_Target[i] = i < targets.size() ? targets[i] : nullptr;

    // Forgetting the controller makes BindStates read the state indices again even if the Animator
    // still has the same one.
    mBoundController = nullptr;
    if (player) {
        BindStates(*player);
        // Without this, a second Setup on the same Animator would leave two handlers posing the
        // limbs.
        if (mIKHandler) player->RemoveIKPassHandler(mIKHandler);
        mIKHandler = player->AddIKPassHandler([this](Animator& a) { OnIKPass(a); }, this);
    }
    BuildActionTable();
    SetIK("Stand");

    // Only the user's rider aims.
    mAim = nullptr;
    mCommonBone.clear();
    mRocketBone.clear();
    mHasCommonBone = false;
    mButtstockCommonL = nullptr;
    mButtstockRocketL = nullptr;
    if (!bike || !bike->RiderIsUser() || !root) return;
    AimIK* aim = root->gameObject()->AddComponent<AimIK>();
    // The solver starts disabled and weightless; SetShootAim turns it on for the length of a shot.
    aim->solver.weight = 0.0f;
    aim->setEnabled(false);
    mAim = aim;

    // A prefix test on the model's object name picks between two sets of bone names for the same
    // chains.
    const bool rideBones = player && player->gameObject()->name().rfind("Ride", 0) == 0;
    const std::vector<std::string> rocketNames =
        rideBones ? std::vector<std::string>{"spine_01", "Spine_03", "neck_01", "AimTransformRock"}
                  : std::vector<std::string>{"Spine", "Chest", "Neck", "AimTransformRock"};
    for (Transform* t : FindTransformsByName(root, rocketNames)) mRocketBone.push_back(t);

    const StoreObject* weapon = bike->RiderWeapon();
    // The weapon manager's common weapon takes precedence; the host's own weapon is the fallback
    // when there is no manager or it holds none.
    if (WeaponManager* wm = bike->RiderWeaponManager()) weapon = wm->weaponCommon() ? wm->weaponCommon() : weapon;
    if (weapon && weapon->attr1 == WeaponData::POWERTYPE_RANGED) {
        // Only the first listed action decides the chain: "Shoot1,Shoot2" gives "Shoot1". Without
        // a comma, find returns npos and the whole string is taken.
        const std::string firstAction = weapon->actions.substr(0, weapon->actions.find(','));
        const IKInfo* info = Info(firstAction);
        // A one-handed gun is aimed by bending the arm from shoulder to hand. Other guns bend the
        // spine, chest and neck, and may also offer a butt-stock grip for the left hand.
        if (info && info->mAttack == AttackType::ONEHAND) {
            const std::vector<std::string> pistolNames =
                rideBones ? std::vector<std::string>{"Clavicle_r", "Upperarm_r", "lowerarm_r", "hand_r", "AimTransform"}
                          : std::vector<std::string>{"Shoulder_r", "UpperArm_r", "LowerArm_r", "Hand_r", "AimTransform"};
            for (Transform* t : FindTransformsByName(root, pistolNames)) mCommonBone.push_back(t);
        } else {
            const std::vector<Transform*> grip = FindTransformsByName(root, {"AimTransform", "ButtstockL"});
            // Borrows the rocket chain without its last entry, which makes room for this gun's own
            // AimTransform. Writing i + 1 < size rather than i < size - 1 keeps an empty chain
            // from wrapping round to a huge unsigned bound.
            for (size_t i = 0; i + 1 < mRocketBone.size(); ++i) mCommonBone.push_back(mRocketBone[i]);
            for (Transform* t : grip) {
                if (t->gameObject()->name() == "AimTransform") mCommonBone.push_back(t);
                if (t->gameObject()->name() == "ButtstockL") mButtstockCommonL = t;
            }
        }
        mHasCommonBone = !mCommonBone.empty();
        ApplyChain(mCommonBone);
    }
    mButtstockRocketL = FindFirstByName(root, "ButtstockLRocket");
    aim->solver.axis = Vec3(0, 0, 1);
    aim->solver.poleAxis = Vec3(0, 0, 1);
    aim->solver.clampWeight = 0.5f;
}

// A rider built inside a scene that is still loading binds its controller only when it
// wakes up, so the state table is (re)read whenever the bound controller changes.
void BikerLogic::BindStates(Animator& a) {
    // Update calls this each frame, so it returns at once unless a new controller has appeared.
    if (!a.hasController() || a.controller() == mBoundController) return;
    mBoundController = a.controller();
    a.SetLayerWeight(0, 1.0f);
    if (a.layerCount() > 1) a.SetLayerWeight(1, 0.0f);
    mActionStates.clear();
    mHitStates.clear();
    for (const std::string& name : ActionList) mActionStates.push_back(a.GetStateIndex(0, name));
    // Without a second layer the hit states are stored as -1, which the matching in Update
    // rejects.
    for (const std::string& name : HitActionList) mHitStates.push_back(a.layerCount() > 1 ? a.GetStateIndex(1, name) : -1);
}

// Rebuilding replaces every record, so Click flags of actions still in progress are lost and
// pointers taken from the old table must not be used again.
void BikerLogic::BuildActionTable() {
    Animator* a = biker();
    ikDict.clear();
    ikDict["Stand"] = IKInfo(a, AttackType::NONE, 0.f, 0.f, 1.f, 0.f);
    ikDict["Ride"] = IKInfo(a, AttackType::NONE, 1.f, 1.f, 1.f, 1.f);
    ikDict["JumpStart"] = IKInfo(a, AttackType::NONE, 1.f, 1.f, 0.f, 0.f);
    ikDict["Null"] = IKInfo(a, AttackType::NONE, 1.f, 1.f, 1.f, 1.f);
    for (const char* hit : {"BeHit1", "BeHit2", "BeHit3"}) ikDict[hit] = IKInfo(a, AttackType::NONE, 1.f, 1.f, 1.f, 1.f);
    ikDict["Kick"] = IKInfo(a, AttackType::ONEFEET, 1.f, 1.f, true);
    for (int i = 1; i <= 4; ++i) ikDict["Attack" + std::to_string(i)] = IKInfo(a, AttackType::ONEHAND, true, 1.f, 1.f);
    for (int i = 5; i <= 8; ++i) ikDict["Attack" + std::to_string(i)] = IKInfo(a, AttackType::TWOHAND, 0.f, 0.f, 1.f, 1.f);
    for (int i = 1; i <= 2; ++i) ikDict["Shoot" + std::to_string(i)] = IKInfo(a, AttackType::ONEHAND, 1.f, 0.f, 1.f, 1.f);
    for (int i = 3; i <= 6; ++i) ikDict["Shoot" + std::to_string(i)] = IKInfo(a, AttackType::TWOHAND, 0.f, 0.f, 1.f, 1.f);
    // Asked every frame: the attack records of the action list, and the last weapon's.
    mAttackInfos.clear();
    // These pointers lead into ikDict itself, so a Click raised through SetClick is seen by
    // HasAttackClick without another name lookup.
    for (const std::string& name : ActionList)
        if (const IKInfo* info = Info(name); info && info->Attack()) mAttackInfos.push_back(info);
    // The list cached by Attacking points into the table just cleared, so its next call has to
    // parse and look up the names again.
    mAttackingValid = false;
}

// Null for names outside the table, including the empty name Update uses for a state it does not
// know. Callers have to allow for it.
const IKInfo* BikerLogic::Info(const std::string& action) const {
    auto it = ikDict.find(action);
    return it == ikDict.end() ? nullptr : &it->second;
}

// An unknown action keeps the weights of the one before.
void BikerLogic::SetIK(const std::string& action) {
    const IKInfo* info = Info(action);
    if (!info) return;
    IK_leftHandWeight = info->LH();
    IK_rightHandWeight = info->RH();
    IK_leftFootWeight = info->LF();
    IK_rightFootWeight = info->RF();
}

void BikerLogic::Update() {
    // The tumble runs ahead of the Animator check because it moves this transform by itself and
    // needs no Animator.
    if (mTumbling) {
        const float dt = Time::deltaTime();
        Transform* t = transform();
        mTumbleVelocity += Physics::gravity() * dt;
        Vec3 p = t->position() + mTumbleVelocity * dt;
        if (p.y <= mGroundY) {
            // Lands and slides to a stop.
            p.y = mGroundY;
            // Sliding speed loses a share of itself each frame: at dt = 0.02 the factor is 0.92.
            // The clamp matters for frames longer than 0.25 s, where the factor would turn
            // negative and throw the body backwards.
            mTumbleVelocity = Vec3(mTumbleVelocity.x, 0, mTumbleVelocity.z) * std::max(0.0f, 1.0f - 4.0f * dt);
            // From 360 degrees per second, the spin is gone 0.4 s after touching the ground.
            mTumbleSpin = std::max(0.0f, mTumbleSpin - 900.0f * dt);
        }
        t->setPosition(p);
        t->Rotate(Vec3(mTumbleSpin * dt, 0, 0));
    }
    Animator* a = biker();
    if (!a) return;
    // Has to come before the matching below, which would otherwise compare against the indices of
    // a former controller.
    BindStates(*a);
    RiderHost* host = target();
    // The user's rider is always in view; an AI rider out of it is not posed.
    a->setOffscreen(host && !host->RiderIsUser() && !RiderView::MaySee(a->transform()->position()));
    if (host) {
        a->SetFloat("right", host->RiderSteer() * 2.0f);
        // Centred on a speed of 30: 25 gives -1, 30 gives 0 and 35 gives 1.
        a->SetFloat("speedup", (host->RiderSpeed() - 30.0f) / 5.0f);
    }
    // Translates a state index back to its listed name. Entries of -1 are passed over, and a state
    // that is not listed yields an empty name.
    auto match = [](const std::vector<int>& states, const std::vector<std::string>& names, int current) {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i] >= 0 && states[i] == current) return names[i];
        return std::string();
    };
    const std::string action = match(mActionStates, ActionList, a->GetCurrentStateIndex(0));
    // Changes are found by polling, so a state entered and left between two Updates goes
    // unnoticed, and its Click flag is not lowered here.
    if (action != CurrentAction) {
        Trace("action = " + action);
        ActionEnd(CurrentAction, action);
    }
    if (a->layerCount() > 1) {
        const std::string hit = match(mHitStates, HitActionList, a->GetCurrentStateIndex(1));
        if (hit != CurrentHit) {
            Trace("hit = " + hit);
            ActionHitEnd(CurrentHit, hit);
        }
    }
}

void BikerLogic::ActionEnd(const std::string& from, const std::string& current) {
    // Lowering the flag is what lets the next request through, since HasAttackClick and the jump
    // check both read it.
    SetClick(from, false);
    // Leaving a shooting state by whatever route, even when cut short, ends the aiming and calls
    // RestCoolTime on the weapon manager.
    if (from.rfind("Shoot", 0) == 0) {
        SetShootAim(nullptr);
        if (RiderHost* host = target())
            if (WeaponManager* wm = host->RiderWeaponManager()) wm->RestCoolTime();
    }
    Animator* a = biker();
    if (current == "Ride" && a) a->SetFloat("jump", 0.0f);
    if (RiderHost* host = target()) host->RiderActionEnd(from, current);
    // Update passes CurrentAction itself as from, by reference, so from reads as the new name
    // after this assignment. Anything that needs the old name must stay above it.
    CurrentAction = current;
    if (const IKInfo* info = Info(current)) {
        if (a) a->SetBool("mirror", info->Left);
        SetIK(current);
    }
}

void BikerLogic::ActionHitEnd(const std::string& from, const std::string& current) {
    SetClick(from, false);
    if (RiderHost* host = target()) host->RiderActionEnd(from, current);
    CurrentHit = current;
    Animator* a = biker();
    if (a && a->layerCount() > 1) a->SetLayerWeight(1, 0.0f);
    if (const IKInfo* info = Info(current))
        if (a) a->SetBool("behitMirror", !info->Left);
    if (!from.empty() && from != "Null")
        if (RiderHost* host = target()) host->RiderHitFinished();
}

void BikerLogic::OnIKPass(Animator& a) {
    if (Transform* hl = IK_Target[0].get()) {
        // This weight is above zero only while SetShootAim has a target. The left hand then leaves
        // the handlebar for the gun's grip, the rocket launcher's or the common weapon's, as
        // RiderIsRock tells. Without that grip the hand gets no goal in this pass. The whole
        // branch also depends on the left handlebar target being found.
        if (IK_ButtstockLHandWeight > 0) {
            RiderHost* host = target();
            Transform* grip = host && host->RiderIsRock() ? mButtstockRocketL.get() : mButtstockCommonL.get();
            if (grip) {
                a.SetIKPositionWeight(IKGoal::LeftHand, IK_ButtstockLHandWeight);
                a.SetIKRotationWeight(IKGoal::LeftHand, IK_ButtstockLHandWeight);
                a.SetIKPosition(IKGoal::LeftHand, grip->position());
                a.SetIKRotation(IKGoal::LeftHand, grip->rotation());
            }
        } else {
            a.SetIKPositionWeight(IKGoal::LeftHand, IK_leftHandWeight);
            a.SetIKRotationWeight(IKGoal::LeftHand, IK_leftHandWeight);
            a.SetIKPosition(IKGoal::LeftHand, hl->position());
            a.SetIKRotation(IKGoal::LeftHand, hl->rotation());
        }
    }
    if (Transform* hr = IK_Target[1].get()) {
        a.SetIKPositionWeight(IKGoal::RightHand, IK_rightHandWeight);
        a.SetIKRotationWeight(IKGoal::RightHand, IK_rightHandWeight);
        a.SetIKPosition(IKGoal::RightHand, hr->position());
    }
    if (Transform* fl = IK_Target[2].get()) {
        a.SetIKPositionWeight(IKGoal::LeftFoot, IK_leftFootWeight);
        a.SetIKRotationWeight(IKGoal::LeftFoot, IK_leftFootWeight);
        a.SetIKPosition(IKGoal::LeftFoot, fl->position());
        a.SetIKRotation(IKGoal::LeftFoot, fl->rotation());
    }
    if (Transform* fr = IK_Target[3].get()) {
        a.SetIKPositionWeight(IKGoal::RightFoot, IK_rightFootWeight);
        a.SetIKRotationWeight(IKGoal::RightFoot, IK_rightFootWeight);
        a.SetIKPosition(IKGoal::RightFoot, fr->position());
        a.SetIKRotation(IKGoal::RightFoot, fr->rotation());
    }
}

void BikerLogic::SetStart(bool start) {
    Trace(std::string("SetStart == ") + Flag(start));
    if (Animator* a = biker()) a->SetBool("start", start);
}

void BikerLogic::SetStartJump() {
    // A jump is refused while another is marked or an attack is in progress; WeaponAttack refuses
    // the other way round, so the two do not overlap.
    if (Click(ActionList[2]) || HasAttackClick()) return;
    SetClick(ActionList[2], true);
    Trace("SetStartJump === 0.001");
    SetControl(ActionList[2], 0.001f);
    if (Animator* a = biker()) a->SetFloat("jump", 0.001f);
}

void BikerLogic::SetLoopJump() {
    // Adds frame time to the 0.001 set at the start, so the jump parameter reaches its ceiling of
    // 1 after about a second in the air and then stays there.
    if (!Click(ActionList[2]) || Control(ActionList[2]) >= 1.0f) return;
    const float v = std::min(Control(ActionList[2]) + Time::deltaTime(), 1.0f);
    SetControl(ActionList[2], v);
    if (Animator* a = biker()) a->SetFloat("jump", v);
}

// Click stays raised here. ActionEnd lowers it once the Animator has left JumpStart, so a new jump
// cannot begin before that.
void BikerLogic::SetEndJump() {
    if (!Click(ActionList[2])) return;
    SetControl(ActionList[2], 0.0f);
    Trace("SetEndJump === 0");
    if (Animator* a = biker()) a->SetFloat("jump", 0.0f);
}

// The three overloads form a chain: this one settles the side, the next draws an action from the
// weapon manager, and the last one plays it.
void BikerLogic::WeaponAttack(bool left) {
    RiderHost* host = target();
    WeaponManager* w = host ? host->RiderWeaponManager() : nullptr;
    const StoreObject* common = w ? w->weaponCommon() : nullptr;
    if (common && common->attr1 == WeaponData::POWERTYPE_RANGED) {
        WeaponAttack(w, false);  // guns always fire from the right
        return;
    }
    WeaponAttack(w, left);
    if (host) host->RiderPlayWeaponWave();
}

void BikerLogic::WeaponAttack(WeaponManager* weapon, bool left) {
    if (weapon) WeaponAttack(weapon->RandomAction(), left);
}

void BikerLogic::WeaponAttack(const std::string& action, bool left) {
    if (HasAttackClick() || Click(ActionList[2])) return;
    // The flag goes up along with the trigger, before Update has seen the state change, so a
    // second request in the same frame is already refused.
    SetClick(action, true);
    Trace(action + " === left = " + Flag(left));
    SetLeft(action, left);
    RiderHost* host = target();
    if (host) host->RiderChangeHand(left);
    if (Animator* a = biker()) a->SetTrigger(Lower(action));
    if (host) host->RiderShowWeaponEffect();
}

void BikerLogic::WeaponRock(const StoreObject* weapon) {
    if (!weapon) return;
    // The actions field is used whole as a single action name, unlike in Attacking, which splits
    // it at commas. The only bar here is that same action's flag; other attacks and a jump do not
    // hold it back.
    const std::string& action = weapon->actions;
    if (Click(action)) return;
    SetClick(action, true);
    SetLeft(action, false);
    RiderHost* host = target();
    if (host) host->RiderChangeHand(false);
    if (Animator* a = biker()) a->SetTrigger(Lower(action));
    if (host) host->RiderShowWeaponEffect();
}

void BikerLogic::SetBeHit(bool left, const std::string& action, bool sound) {
    RiderHost* host = target();
    // Without a host the blood counts as 1, so the hit is treated as one the rider survives.
    const int blood = host ? host->RiderBlood() : 1;
    constexpr int HIT1 = 0, HIT2 = 1, HIT3 = 2, HIT4 = 3;
    // Placed ahead of the HasHitClick return so that a killing blow is voiced even when its
    // animation is refused.
    if (host && blood <= 0 && sound) host->RiderPlayHited(host->RiderIsMale(), HIT2);
    if (HasHitClick()) return;
    SetClick(action, true);
    Trace("SetBeHit === " + action);
    SetLeft(action, left);
    if (Animator* a = biker()) {
        if (a->layerCount() > 1) a->SetLayerWeight(1, 1.0f);
        a->SetTrigger(Lower(action));
    }
    // A rider with no blood left has had its cry above, so a second clip is not started.
    if (!host || blood <= 0 || !sound) return;
    // The voice follows the struck racer's own weapon.
    WeaponManager* wm = host->RiderWeaponManager();
    const StoreObject* own = wm && wm->weaponCommon() ? wm->weaponCommon() : host->RiderWeapon();
    int clip = HIT4;
    // Kick as the weapon's entire action list selects HIT1, a weapon of the group type HIT3, and
    // anything else, including no weapon, HIT4.
    if (own && own->actions == ActionList[3]) clip = HIT1;
    else if (own && own->attr1 == WeaponData::POWERTYPE_GROUP) clip = HIT3;
    host->RiderPlayHited(host->RiderIsMale(), clip);
}

// A target starts the aiming and null ends it. Riders other than the user's have no AimIK and
// return at once, so their left hand stays on the handlebar.
void BikerLogic::SetShootAim(Transform* aim) {
    AimIK* ik = bikerAimIk();
    if (!ik) return;
    if (aim) {
        ik->setEnabled(true);
        ik->solver.target = aim;
        ik->solver.weight = 1.0f;
        IK_ButtstockLHandWeight = 1.0f;
        ik->Solve();
    } else {
        ik->setEnabled(false);
        ik->solver.weight = 0.0f;
        ik->solver.target = nullptr;
        IK_ButtstockLHandWeight = 0.0f;
    }
}

// Bones that no longer exist are dropped from the list. With fewer than two left, the solver keeps
// the empty chain rather than a single bone.
void BikerLogic::ApplyChain(const std::vector<Handle<Transform>>& chain) {
    AimIK* ik = bikerAimIk();
    if (!ik) return;
    ik->solver.ClearChain();
    std::vector<Transform*> list;
    for (const Handle<Transform>& h : chain)
        if (Transform* t = h.get()) list.push_back(t);
    if (list.size() >= 2) ik->solver.SetChain(list);
}

void BikerLogic::ChangeWeapon(bool rock) {
    AimIK* ik = bikerAimIk();
    if (!ik) return;
    // Cleared first because a rider without a common chain, such as one with a melee weapon, takes
    // neither branch when the launcher is put away and must not keep aiming along the rocket
    // bones.
    ik->solver.ClearChain();
    if (rock) {
        ApplyChain(mRocketBone);
    } else if (mHasCommonBone) {
        ApplyChain(mCommonBone);
    }
}

void BikerLogic::Awake() {
    mRagdoll.Collect(transform());
    SetupRagDoll();
}

void BikerLogic::SetupRagDoll() { mRagdoll.Rest(); }

void BikerLogic::FixedUpdate() { mRagdoll.Step(); }

// The Animator is switched off first, as it would go on posing the bones that the ragdoll is about
// to move.
void BikerLogic::OnDead() {
    if (Animator* a = biker()) a->setEnabled(false);
    IK_leftHandWeight = IK_rightHandWeight = IK_leftFootWeight = IK_rightFootWeight = 0.0f;
    if (mRagdoll.empty()) {
        Tumble();
    } else {
        // The racer's root gives the height of the ground, because the rider's own transform sits
        // above it on the bike.
        mRagdoll.Fly(racerRoot()->position().y);
    }
}

// A flying ragdoll carries the body away from this transform, so its root is asked first. A tumble
// moves the transform itself, and the fallback is then already right.
Vec3 BikerLogic::FigurePosition() const {
    Vec3 at{0};
    if (mRagdoll.flying() && mRagdoll.RootPosition(at)) return at;
    return transform()->position();
}

void BikerLogic::Revive() {
    if (Animator* a = biker()) a->setEnabled(true);
    // Full weight on all four limbs holds only until the next known action loads its own values
    // through SetIK.
    IK_leftHandWeight = IK_rightHandWeight = IK_leftFootWeight = IK_rightFootWeight = 1.0f;
    SetupRagDoll();
    // Only the tumble moves this transform off the seat, so only then is the saved local pose put
    // back.
    if (mTumbling) {
        mTumbling = false;
        transform()->SetLocalPositionAndRotation(mSeatPosition, mSeatRotation);
    }
}

// Thrown forwards and up like the ragdoll's body, turning head over heels.
void BikerLogic::Tumble() {
    // A second call in mid-air would save the flying pose as the seat, and Revive would put the
    // rider back there.
    if (mTumbling) return;
    mTumbling = true;
    mSeatPosition = transform()->localPosition();
    mSeatRotation = transform()->localRotation();
    mGroundY = racerRoot()->position().y;
    mTumbleVelocity = transform()->forward() * 7.0f + Vec3(0, 10, 0);
    // One full turn per second, kept up until the landing code in Update slows it.
    mTumbleSpin = 360.0f;
}

bool BikerLogic::Attacking(const std::string& actions) const {
    // The parsed list is kept for the last string asked about, so polling with the same weapon
    // costs one string comparison instead of a split and lookups.
    if (!mAttackingValid || actions != mAttackingKey) {
        mAttackingKey = actions;
        mAttackingValid = true;
        mAttackingInfos.clear();
        std::stringstream in(actions);
        std::string name;
        // Names are taken exactly as written between commas, so a space after a comma makes the
        // lookup miss. Names that are unknown or not attacks are left out: "Ride,Attack1" keeps
        // just Attack1.
        while (std::getline(in, name, ','))
            if (const IKInfo* info = Info(name); info && info->Attack()) mAttackingInfos.push_back(info);
    }
    for (const IKInfo* info : mAttackingInfos)
        if (info->Click) return true;
    return false;
}

bool BikerLogic::HasAttackClick() const {
    for (const IKInfo* info : mAttackInfos)
        if (info->Click) return true;
    return false;
}

bool BikerLogic::HasHitClick() const {
    for (const std::string& a : HitActionList)
        if (a.find("BeHit") != std::string::npos) return Click(a);
    return false;
}

bool BikerLogic::Left(const std::string& action) const {
    const IKInfo* info = Info(action);
    return info && info->Left;
}

// Asks about the weapon's current action; without a weapon manager the answer is false.
bool BikerLogic::Left(const WeaponManager* w) const { return w && Left(w->CurrentAction()); }

bool BikerLogic::Click(const std::string& action) const {
    const IKInfo* info = Info(action);
    return info && info->Click;
}

float BikerLogic::Control(const std::string& action) const {
    const IKInfo* info = Info(action);
    return info ? info->Control : 0.0f;
}

// Uses find rather than the index operator, so an unknown or empty name, which ActionEnd can pass,
// is ignored instead of adding a blank record to the table.
void BikerLogic::SetClick(const std::string& action, bool v) {
    auto it = ikDict.find(action);
    if (it != ikDict.end()) it->second.Click = v;
}

void BikerLogic::SetLeft(const std::string& action, bool v) {
    auto it = ikDict.find(action);
    if (it != ikDict.end()) it->second.Left = v;
}

void BikerLogic::SetControl(const std::string& action, float v) {
    auto it = ikDict.find(action);
    if (it != ikDict.end()) it->second.Control = v;
}

}  // namespace kr
