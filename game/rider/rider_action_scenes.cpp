// Close-ups of the user's rider acting live, for looking at the IK and the shots:
//   kickrider --scene RiderSwingLeft --screenshot /tmp/swing_left.png --frames 90
// RiderSwingLeft, RiderSwingRight, RiderKick, RiderPistolAim, RiderRifleAim, RiderRocketShot.
// Each racer attacks as the user's combat code drives it (aim when the clip says so, a
// bullet per bullet event) and freezes at the telling moment, so the picture does not
// depend on the frame rate.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/rider_host.h"
#include "game/data/motor_data.h"
#include "game/data/ride_data.h"
#include "game/data/store_object.h"
#include "game/data/weapon_data.h"
#include "game/rider/animation_attack.h"
#include "game/rider/biker_logic.h"
#include "game/rider/held_weapons.h"
#include "game/rider/model_gallery.h"
#include "game/rider/projectile_script.h"
#include "game/rider/weapon_manager.h"

namespace kr {

// The user's racer on the stage: aims, shoots and swings like the race's.
class StageRider final : public Component, public RiderHost {
    KR_COMPONENT(StageRider)
public:
    // The first three are blows, frozen shortly after the hit window opens; the last two wait for
    // a projectile and freeze on its flight time.
    enum class Act : int { SwingLeft, SwingRight, Kick, Shoot, Rocket };

    StageRider() = default;
    // A copy takes only the component base, so it does nothing until Build has run on it.
    StageRider(const StageRider& o) : Component(o) {}

    void Build(const StoreObject* motor, const StoreObject* rider, const StoreObject* weapon, Act act,
               Transform* target);
    void Start() override;
    void Update() override;

    Component* RiderHostComponent() override { return this; }
    bool RiderIsUser() const override { return true; }
    float RiderSteer() const override { return 0; }
    // Fixed, though the racer stands still on the stage; Update hands the rocket the same 40.
    float RiderSpeed() const override { return 40.0f; }
    const StoreObject* RiderWeapon() const override { return held.IsRock() ? WeaponData::rocket() : mWeapon; }
    bool RiderIsRock() const override { return held.IsRock(); }
    WeaponManager* RiderWeaponManager() override { return GetComponent<WeaponManager>(); }
    void RiderChangeHand(bool left) override { held.ChangeHand(left); }
    void RiderActionEnd(const std::string&, const std::string&) override {
        // The names are ignored, so the end of whichever action resets the attack component.
        if (AnimationAttack* a = mAttack.get()) a->Reset();
    }

    HeldWeapons held;

private:
    const StoreObject* mWeapon = nullptr;
    Act mAct = Act::SwingRight;
    Handle<Transform> mTarget;
    Handle<BikerLogic> mLogic;
    Handle<Animator> mAnimator;
    Handle<AnimationAttack> mAttack;
    // The one projectile of the scene; while it is set, Update fires no other.
    Handle<GameObject> mShot;
    float mClock = 0;
    // Negative until the window opens, which also keeps the slow motion from being started twice.
    float mHitClock = -1;  // game time since the hit window opened
    bool mStarted = false, mFrozen = false;
};

KR_REGISTER_COMPONENT(StageRider);

void StageRider::Build(const StoreObject* motor, const StoreObject* rider, const StoreObject* weapon, Act act,
                       Transform* target) {
    // The order matters: the models come first, then the weapons hung on the rider model, then the
    // manager, which is given the arms read from held. An early return leaves mLogic empty, and
    // Update then does nothing.
    mWeapon = weapon;
    mAct = act;
    mTarget = target;
    Transform* body = GameObject::Create("Body", transform())->transform();
    Transform* motoHolder = GameObject::Create("Moto", body)->transform();
    Transform* riderHolder = GameObject::Create("Rider", body)->transform();
    GameObject* moto = InstantiateResource("Moto/Run/" + motor->prefabName, motoHolder);
    GameObject* model = InstantiateResource("Rider/" + rider->prefabName, riderHolder);
    if (!moto || !model) return;
    // Seats the rider by copying the marker's local position as it stands, which fits as long as
    // the nodes between the marker and the motorcycle's holder add no offset of their own.
    model->transform()->setLocalPosition(moto->transform()->Find("IK/Rider")->localPosition());
    held.Create(model->transform(), weapon, WeaponData::rocket());
    auto* wm = gameObject()->AddComponent<WeaponManager>();
    wm->Setup(this, weapon, WeaponData::rocket(), held.playerArmLeft(), held.playerArmRight());
    Animator* animator = model->GetComponentInChildren<Animator>(true);
    if (!animator) return;
    mAnimator = animator;
    mAttack = model->GetComponentInChildren<AnimationAttack>(true);
    if (AnimationAttack* a = mAttack.get()) a->SetTarget(this);
    auto* logic = animator->gameObject()->AddComponent<BikerLogic>();
    logic->Setup(animator, this);
    mLogic = logic;
    // Begins with the rider's own weapon, in the right hand; the rocket act switches the weapon in
    // Update.
    held.ChangeWeapon(false);
    held.ChangeHand(false);
    logic->SetStart(true);
}

// Shown already riding rather than mid-way through the start blend.
void StageRider::Start() {
    if (Animator* a = mAnimator.get()) a->Play("Ride");
}

void StageRider::Update() {
    BikerLogic* logic = mLogic.get();
    AnimationAttack* attack = mAttack.get();
    WeaponManager* wm = RiderWeaponManager();
    // Once frozen, the component leaves everything alone, so the pose and the stopped clock hold
    // for the picture.
    if (!logic || !attack || !wm || mFrozen) return;
    mClock += Time::deltaTime();
    // Lets the rider settle for 0.4 s of game time, about 25 frames at 60 a second, then starts
    // the attack once.
    if (!mStarted && mClock > 0.4f) {
        mStarted = true;
        switch (mAct) {
            case Act::SwingLeft: logic->WeaponAttack(true); break;
            // These three acts start alike; they differ by the weapon the scene gave to Build and
            // by how the code below freezes them.
            case Act::SwingRight:
            case Act::Kick:
            case Act::Shoot: logic->WeaponAttack(false); break;
            case Act::Rocket:
                // The held weapon changes before the attack starts, because RiderWeapon and
                // RiderIsRock answer from it.
                held.ChangeWeapon(true);
                logic->ChangeWeapon(true);
                logic->WeaponRock(WeaponData::rocket());
                break;
        }
    }
    if (!mStarted) return;
    if (mAct == Act::SwingLeft || mAct == Act::SwingRight || mAct == Act::Kick) {
        // The blow lands: slow down and hold the swing just after, where it reaches out.
        if (attack->CanHit == 1 && mHitClock < 0) {
            mHitClock = 0;
            // A smaller step of game time makes the freeze land closer to 0.08 s: at 30 frames a
            // second a step shrinks from 0.033 s to about 0.007 s.
            Time::setTimeScale(0.2f);
        }
        if (mHitClock >= 0) {
            mHitClock += Time::deltaTime();
            if (mHitClock > 0.08f) {
                mFrozen = true;
                Time::setTimeScale(0.0f);
            }
        }
        // Blows end here, so the aiming and shooting flags below are read only for the Shoot and
        // Rocket acts.
        return;
    }
    if (attack->CanAim == 1) {
        logic->SetShootAim(mTarget.get());
        // The flag is used up here, so the aim is set once each time the clip raises it.
        attack->CanAim = 0;
    }
    if (attack->CanShoot && !mShot) {
        attack->CanShoot = false;
        mShot = mAct == Act::Rocket ? wm->RocketShoot(mTarget.get(), 10, 40.0f) : wm->WeaponShoot(mTarget.get(), 5);
        // Holds the rider in the firing pose while the projectile flies on.
        mAnimator->speed = 0.0f;
        // Slow motion while the shot leaves the muzzle, whatever the frame rate.
        Time::setTimeScale(0.05f);
    }
    GameObject* shot = mShot.get();
    const ProjectileScript* ps = shot ? shot->GetComponent<ProjectileScript>() : nullptr;
    // A rocket is given three times a bullet's flight before the picture is held, 0.06 against
    // 0.02. Until there is a shot, ps is null and the wait goes on.
    if (ps && ps->flyTime >= (mAct == Act::Rocket ? 0.06f : 0.02f)) {
        mFrozen = true;
        Time::setTimeScale(0.0f);
    }
}

namespace {

void Stage() {
    BuildStudioLight();
    auto ground = [](const char* name, Vec3 size, Color color, Vec3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setLocalPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->meshName = "plane";
        r->size = size;
        r->color = color;
    };
    // The grass lies 0.02 below the road, since two planes at the same height would flicker where
    // they overlap.
    ground("Grass", Vec3(200, 1, 200), Color(0.42f, 0.7f, 0.3f), Vec3(0, -0.02f, 40));
    ground("Road", Vec3(12, 1, 200), Color(0.3f, 0.32f, 0.36f), Vec3(0, 0, 40));
    InstantiateResource("Effects/EffectsResource");
}

const StoreObject* WeaponNamed(const std::string& name) {
    // The first match wins, and an unknown name gives null.
    for (const StoreObject* w : WeaponData::datas())
        if (w->name == name) return w;
    return nullptr;
}

void BuildRiderAction(StageRider::Act act, const char* weaponName, const Vec3& camPos, const Vec3& camEuler) {
    // An earlier action scene may have left the time scale at 0; without this reset the new
    // rider's clock would never reach the start of its attack.
    Time::setTimeScale(1.0f);
    Stage();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition(camPos);
    camGo->transform()->setEulerAngles(camEuler);
    camGo->AddComponent<Camera>()->fieldOfView = 40;

    // An opponent ahead on the right to aim at.
    GameObject* opponent = GameObject::Create("Opponent");
    opponent->transform()->setPosition(Vec3(3.2f, 0, 9));
    // Fixed entries keep the picture the same from run to run; the lists need at least five motors
    // and eight riders for the indices used here.
    opponent->AddComponent<GalleryRacer>()->Build(MotorData::datas()[4], RideData::datas()[7], WeaponNamed("Pan"),
                                                  false);
    Transform* aim = GameObject::Create("Aim", opponent->transform())->transform();
    // Aims at a point 1.3 above the opponent's origin, so the shot goes for the body and not the
    // road. As a child, the point follows the opponent.
    aim->setLocalPosition(Vec3(0, 1.3f, 0));

    GameObject* user = GameObject::Create("User");
    const StoreObject* weapon = WeaponNamed(weaponName);
    user->AddComponent<StageRider>()->Build(MotorData::datas()[2], RideData::datas()[0], weapon, act, aim);
}

// The constant exists only so that its initialiser runs at program start and registers the scenes;
// nothing reads it, hence the attribute. The stages themselves are built when a registered
// function is called.
[[maybe_unused]] const bool kRegistered = [] {
    using A = StageRider::Act;
    // Three-quarter views from behind, on the side of the limb that acts.
    const Vec3 right(3.4f, 2.7f, -4.2f), rightEuler(15, -14, 0);
    const Vec3 left(-2.9f, 2.5f, -3.6f), leftEuler(16, 34, 0);
    // The views are captured by value, because these functions run long after the locals here are
    // gone.
    SceneManager::RegisterScene("RiderSwingLeft", [=](Scene&) { BuildRiderAction(A::SwingLeft, "Pan", left, leftEuler); });
    SceneManager::RegisterScene("RiderSwingRight", [=](Scene&) { BuildRiderAction(A::SwingRight, "Pan", right, rightEuler); });
    SceneManager::RegisterScene("RiderKick", [=](Scene&) { BuildRiderAction(A::Kick, "Boot", right, rightEuler); });
    SceneManager::RegisterScene("RiderPistolAim", [=](Scene&) { BuildRiderAction(A::Shoot, "Revolver", right, rightEuler); });
    SceneManager::RegisterScene("RiderRifleAim", [=](Scene&) { BuildRiderAction(A::Shoot, "Assault", right, rightEuler); });
    // The revolver is only what the rider holds before the switch; the rocket comes from
    // WeaponData::rocket().
    SceneManager::RegisterScene("RiderRocketShot", [=](Scene&) { BuildRiderAction(A::Rocket, "Revolver", right, rightEuler); });
    return true;
}();

}  // namespace
}  // namespace kr
