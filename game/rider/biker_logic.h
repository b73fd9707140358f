#pragma once
// BikerLogic: the rider's action and IK controller, on the object that holds the rider's
// Animator. It turns racer events (start, jump, attack, be-hit, weapon change) into the
// animator's parameters and triggers, reports every change of the animator's action back
// to the racer, and pins hands and feet to the motorbike ("HandleL", "HandleR", "FeetL",
// "FeetR") with per-action IK weights, freeing the limb that swings or kicks.
//
//   auto* logic = animator->gameObject()->AddComponent<BikerLogic>();
//   logic->Setup(animator, racer);        // racer: a RiderHost (the Runner_Player)
//   logic->SetStart(true);                // Stand -> Ride
//   logic->SetStartJump(); ... logic->SetLoopJump(); ... logic->SetEndJump();
//
// The user's rider also gets an AimIK on the racer with the rocket and gun aim chains.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/rider/ik_info.h"
#include "game/rider/rider_ragdoll.h"

namespace kr {

class AimIK;
class Collider;
class Rigidbody;
class Animator;
struct AnimatorController;
class RiderHost;
class StoreObject;
class Transform;
class WeaponManager;

class BikerLogic final : public Component {
    KR_COMPONENT(BikerLogic)
public:
    using IKInfo = ::kr::IKInfo;

    static const std::vector<std::string> ActionList;     // layer 0, "Stand" ... "Shoot6"
    static const std::vector<std::string> HitActionList;  // layer 1, "Null", "BeHit1" ...

    BikerLogic() = default;
    BikerLogic(const BikerLogic& o);

    void Setup(Animator* player, RiderHost* bike);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Racer events
    void SetStart(bool start);
    void SetStartJump();
    void SetLoopJump();
    void SetEndJump();
    void ChangeWeapon(bool rock);
    // Death stops the animator and frees every limb; the rider's ragdoll bodies are thrown
    // off the motorbike, or, for a model without a ragdoll, the whole rider tumbles off
    // under gravity down to the road. Revive puts the rider back in the saddle.
    void OnDead();
    void Revive();

    // Attacks and hits: the racer's attack code calls these.
    void WeaponAttack(bool left);
    void WeaponAttack(WeaponManager* weapon, bool left);
    void WeaponAttack(const std::string& action, bool left);
    void WeaponRock(const StoreObject* weapon);
    void SetBeHit(bool left, const std::string& action, bool sound);
    void SetShootAim(Transform* aim);

    // Queries; names not in the table give false or 0.
    bool Attacking(const std::string& actions) const;
    bool HasAttackClick() const;
    bool HasHitClick() const;
    bool Left(const std::string& action) const;
    bool Left(const WeaponManager* w) const;
    bool Click(const std::string& action) const;
    float Control(const std::string& action) const;
    void SetClick(const std::string& action, bool v);
    void SetLeft(const std::string& action, bool v);
    void SetControl(const std::string& action, float v);
    const IKInfo* Info(const std::string& action) const;

    // State
    std::string CurrentAction;
    std::string CurrentHit;
    float IK_leftHandWeight = 1, IK_leftFootWeight = 1, IK_rightHandWeight = 1, IK_rightFootWeight = 0;
    float IK_ButtstockLHandWeight = 0;

    Animator* biker() const;
    RiderHost* target() const;
    Transform* IKTarget(int i) const { return IK_Target[size_t(i)].get(); }
    Transform* IK_ButtstockCommonL() const { return mButtstockCommonL.get(); }
    Transform* IK_ButtstockRocketL() const { return mButtstockRocketL.get(); }
    const std::vector<Handle<Transform>>& CommonBone() const { return mCommonBone; }
    const std::vector<Handle<Transform>>& RocketBone() const { return mRocketBone; }
    AimIK* bikerAimIk() const;
    const RiderRagdoll& ragdoll() const { return mRagdoll; }
    // Where the rider's body is: the hips of a thrown ragdoll, else the model itself.
    Vec3 FigurePosition() const;

private:
    void BindStates(Animator& a);
    void BuildActionTable();
    void SetIK(const std::string& action);
    void ActionEnd(const std::string& from, const std::string& current);
    void ActionHitEnd(const std::string& from, const std::string& current);
    void OnIKPass(Animator& a);
    void ApplyChain(const std::vector<Handle<Transform>>& chain);
    void Trace(const std::string& line) const;
    Transform* racerRoot() const;

    Handle<Animator> mBiker;
    Handle<Component> mHostComponent;
    RiderHost* mHost = nullptr;  // valid while mHostComponent is
    std::unordered_map<std::string, IKInfo> ikDict;
    // Records of ikDict (its nodes keep their places until the table is built again).
    std::vector<const IKInfo*> mAttackInfos;
    mutable std::string mAttackingKey;
    mutable std::vector<const IKInfo*> mAttackingInfos;
    mutable bool mAttackingValid = false;
    std::array<Handle<Transform>, 4> IK_Target;
    Handle<Transform> mButtstockCommonL, mButtstockRocketL;
    std::vector<Handle<Transform>> mCommonBone, mRocketBone;
    bool mHasCommonBone = false;
    Handle<AimIK> mAim;
    std::vector<int> mActionStates, mHitStates;  // animator state index per action name
    const AnimatorController* mBoundController = nullptr;
    int mIKHandler = 0;
    RiderRagdoll mRagdoll;  // the limb bodies and colliders
    void SetupRagDoll();
    void Tumble();
    // The body-less fall: the rider's pose before it, and its flight.
    bool mTumbling = false;
    Vec3 mTumbleVelocity{0};
    float mTumbleSpin = 0;
    float mGroundY = 0;
    Vec3 mSeatPosition{0};
    Quat mSeatRotation{1, 0, 0, 0};
};

}  // namespace kr
