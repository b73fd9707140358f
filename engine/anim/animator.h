#pragma once
// Animator: plays a controller asset on the bones under its object, then solves the
// limb IK goals.
//
//   auto* anim = rider->AddComponent<Animator>();
//   anim->SetController("Rider");                 // assets/anim/Rider.controller.json
//   anim->SetFloat("speedup", 1.5f);
//   anim->SetTrigger("kick");
//   if (anim->IsName(0, "Kick")) ...
//   anim->AddEventHandler("HitBegin", [this](const AnimEvent& e) { ... });
//   anim->AddIKPassHandler([this](Animator& a) {
//       a.SetIKPosition(IKGoal::LeftHand, handleL->position());
//       a.SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
//   });
//
// Each frame, after every Update (AnimationSystem): the state machine advances by game
// time times `speed`, firing clip events to their handlers; the pose is written to the
// bones; aim solvers run; then the IK pass handlers set goals and each limb with a goal
// weight above 0 is solved as a two-bone chain. Goals keep their values until changed.
//
// Bones are resolved to transforms once, when the controller is bound; per frame there are
// no name lookups. Parameter setters by name look the name up in a hash table; hot code can
// keep the id from ParameterId() instead. A controller that fails to load is an error line
// naming the file and the JSON path; the animator then leaves the bones in their bind pose.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/anim_pose.h"
#include "engine/anim/anim_state_machine.h"
#include "engine/anim/ik_goal.h"
#include "engine/anim/limb_ik.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace kr {

class Animator;

using AnimEventHandler = std::function<void(const AnimEvent& event)>;
using AnimIKPassHandler = std::function<void(Animator& animator)>;

class Animator : public Component, private AnimEventSink {
    KR_COMPONENT(Animator)

    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    // Serialised
    std::string controllerName;
    float speed = 1.0f;

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Loads and binds a controller by name; false (with an error line) when it fails.
    bool SetController(const std::string& name);
    // Binds an already loaded controller (tests, tools).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return machine_.controller(); }
    bool hasController() const { return machine_.valid(); }
    // Re-resolves bones, e.g. after the hierarchy under the animator changed.
    void Rebind();

    // Parameters. Unknown names are ignored with one warning per name.
    int ParameterId(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { machine_.SetFloat(Param(name), v); }
    void SetInteger(std::string_view name, int v) { machine_.SetInteger(Param(name), v); }
    void SetBool(std::string_view name, bool v) { machine_.SetBool(Param(name), v); }
    void SetTrigger(std::string_view name) { machine_.SetTrigger(Param(name)); }
    void ResetTrigger(std::string_view name) { machine_.ResetTrigger(Param(name)); }
    float GetFloat(std::string_view name) const { return machine_.GetFloat(Param(name)); }
    int GetInteger(std::string_view name) const { return machine_.GetInteger(Param(name)); }
    bool GetBool(std::string_view name) const { return machine_.GetBool(Param(name)); }
    void SetFloat(int id, float v) { machine_.SetFloat(id, v); }
    void SetInteger(int id, int v) { machine_.SetInteger(id, v); }
    void SetBool(int id, bool v) { machine_.SetBool(id, v); }
    void SetTrigger(int id) { machine_.SetTrigger(id); }
    void ResetTrigger(int id) { machine_.ResetTrigger(id); }
    float GetFloat(int id) const { return machine_.GetFloat(id); }
    int GetInteger(int id) const { return machine_.GetInteger(id); }
    bool GetBool(int id) const { return machine_.GetBool(id); }

    // Layers
    int layerCount() const { return machine_.layerCount(); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight) { machine_.SetLayerWeight(layer, weight); }

    // States. The current state is the source of a cross-fade until the fade ends.
    const std::string& GetCurrentStateName(int layer) const;
    bool IsName(int layer, std::string_view stateName) const;
    // The same by index, for code that checks many names every frame (-1: none).
    int GetStateIndex(int layer, std::string_view stateName) const;
    int GetCurrentStateIndex(int layer) const;
    float GetCurrentNormalizedTime(int layer) const;
    bool IsInTransition(int layer) const;
    const std::string& GetNextStateName(int layer) const;  // "" outside a cross-fade
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void CrossFade(std::string_view stateName, float durationSeconds, int layer = 0);

    // Clip events by name; returns an id for RemoveEventHandler. Handlers run inside the
    // animation step, in the order they were added. A handler given an owner is dropped
    // once the owner is destroyed, so a component can register `this` safely.
    int AddEventHandler(std::string_view eventName, AnimEventHandler handler, Component* owner = nullptr);
    void RemoveEventHandler(int handlerId);

    // IK goals
    void SetIKPosition(IKGoal goal, const Vec3& position) { goal_(goal).position = position; }
    void SetIKRotation(IKGoal goal, const Quat& rotation) { goal_(goal).rotation = rotation; }
    void SetIKPositionWeight(IKGoal goal, float w) { goal_(goal).positionWeight = Clamp01(w); }
    void SetIKRotationWeight(IKGoal goal, float w) { goal_(goal).rotationWeight = Clamp01(w); }
    void SetIKHintPosition(IKGoal goal, const Vec3& position, float weight);
    const IKGoalState& GetIKGoal(IKGoal goal) const { return goals_[int(goal)]; }
    // The limb a goal moves; the controller's "limbs" set these at bind time.
    void SetLimbChain(IKGoal goal, Transform* upper, Transform* middle, Transform* end);
    bool HasLimbChain(IKGoal goal) const;
    // Called once per animated frame, before the limbs are solved.
    int AddIKPassHandler(AnimIKPassHandler handler, Component* owner = nullptr);
    void RemoveIKPassHandler(int handlerId);

    // An animator nobody sees (its owner says so every frame it wants it) runs its state
    // machine, parameters and events as ever but neither poses its bones nor runs its IK
    // pass: they keep the last pose they were given until it is seen again.
    void setOffscreen(bool offscreen) { offscreen_ = offscreen; }
    bool offscreen() const { return offscreen_; }

    // Frame steps, run by AnimationSystem (tests may call them directly).
    void RestorePreIKPose();
    void UpdateAnimation(float deltaTime);
    void RunIKPass();

    const AnimStateMachine& stateMachine() const { return machine_; }
    int boundBoneCount() const { return int(bones_.size()); }
    Transform* boundBone(int i) const { return bones_[size_t(i)].get(); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct EventHandlerEntry {
        int id;
        int eventId;  // -1: removed
        AnimEventHandler fn;
        Handle<Component> owner;
        bool owned;
    };
    struct IKHandlerEntry {
        int id;  // -1: removed
        AnimIKPassHandler fn;
        Handle<Component> owner;
        bool owned;
    };

    void OnAnimEvent(const AnimEvent& event, int layer) override;
    int Param(std::string_view name) const;
    IKGoalState& goal_(IKGoal g) { return goals_[int(g)]; }
    void Bind();
    int BoneIndex(Transform* t, std::unordered_map<const Transform*, int>& index);
    Transform* ResolveBone(const std::string& path) const;

    std::shared_ptr<const AnimatorController> asset_;
    AnimStateMachine machine_;
    PoseEvaluator evaluator_;
    PoseBindings bindings_;
    AnimPose rest_, pose_;
    std::vector<Handle<Transform>> bones_;
    std::vector<uint8_t> writesPosition_, writesRotation_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> paramIds_;
    mutable std::vector<std::string> warnedParams_;

    // Deques: a handler may add handlers while it runs without moving itself.
    std::deque<EventHandlerEntry> eventHandlers_;
    std::deque<IKHandlerEntry> ikHandlers_;
    int nextHandlerId_ = 1;
    bool dispatching_ = false;

    IKGoalState goals_[kIKGoalCount];
    LimbIK limbs_[kIKGoalCount];
    // A controller set by an event handler waits for the end of the step.
    std::shared_ptr<const AnimatorController> pendingController_;
    bool hasPendingController_ = false;
    bool offscreen_ = false;
};

}  // namespace kr
