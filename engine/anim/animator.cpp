/*
 * Advances a controller's state machine, writes the resulting pose to the bound bones and then
 * solves the limb IK on top. UpdateAnimation runs the machine, which calls back into OnAnimEvent
 * for clip events, then fills a pose buffer and copies it to the bones. RunIKPass lets handlers
 * set goals before the limbs are solved, and RestorePreIKPose takes the limbs' changes back before
 * the next pose. While dispatching_ is set, removals only mark their entry and a new controller is
 * parked, because a handler may be on the stack. UpdateAnimation picks the parked controller up
 * once the machine's update has returned.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/anim_event_names.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {

KR_REGISTER_COMPONENT(Animator);

namespace {
// Name getters return a reference, so their fallback needs static storage; a local would dangle.
const std::string kEmpty;
}

// Only the serialised settings are copied. Bones, handlers and IK goals belong to the source's
// objects, so the copy starts without them and Awake loads the controller again by name.
Animator::Animator(const Animator& o) : Component(o), controllerName(o.controllerName), speed(o.speed) {}

// Also leaves the system here, for objects torn down without their hooks.
Animator::~Animator() { AnimationSystem::Get().Remove(this); }

void Animator::VisitFields(FieldVisitor& f) {
    f.Field("controller", controllerName);
    f.Field("speed", speed);
}

void Animator::Awake() {
    // A controller set before Awake wins over the serialised name.
    if (!controllerName.empty() && !asset_) SetController(controllerName);
}

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }

void Animator::OnDisable() { AnimationSystem::Get().Remove(this); }

bool Animator::SetController(const std::string& name) {
    controllerName = name;
    std::string error;
    auto c = AnimLibrary::Get().LoadController(name, error);
    if (!c) {
        Log::Error("Animator on '{}': {}", gameObject() ? gameObject()->name() : std::string("?"), error);
        // The empty pointer selects the other overload. A failed load drops the previous
        // controller, while controllerName keeps the name that failed.
        SetController(std::shared_ptr<const AnimatorController>());
        return false;
    }
    SetController(std::move(c));
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (dispatching_) {
        pendingController_ = std::move(controller);
        // The flag is separate from the pointer because null is a valid request, meaning no
        // controller. A second call in the same step replaces the first.
        hasPendingController_ = true;
        return;
    }
    // Bind reads the bones' present transforms as the rest pose, so limb IK must be undone first
    // or it would be baked in.
    RestorePreIKPose();
    asset_ = std::move(controller);
    machine_.Reset(asset_);
    paramIds_.clear();
    if (asset_)
        for (size_t i = 0; i < asset_->parameters.size(); ++i) paramIds_.emplace(asset_->parameters[i].name, int(i));
    Bind();
}

void Animator::Rebind() { Bind(); }

int Animator::ParameterId(std::string_view name) const {
    auto it = paramIds_.find(name);
    return it == paramIds_.end() ? -1 : it->second;
}

int Animator::Param(std::string_view name) const {
    int id = ParameterId(name);
    if (id < 0 && asset_ && std::find(warnedParams_.begin(), warnedParams_.end(), name) == warnedParams_.end()) {
        warnedParams_.emplace_back(name);
        Log::Warn("Animator on '{}': controller '{}' has no parameter '{}'",
                  gameObject() ? gameObject()->name() : kEmpty, asset_->name, name);
    }
    return id;
}

int Animator::GetLayerIndex(std::string_view name) const { return asset_ ? asset_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < machine_.layerCount() ? machine_.layer(layer).weight : 0.0f;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= machine_.layerCount()) return kEmpty;
    return machine_.stateDef(layer, machine_.layer(layer).state).name;
}

bool Animator::IsName(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= machine_.layerCount()) return false;
    return machine_.stateDef(layer, machine_.layer(layer).state).name == stateName;
}

int Animator::GetStateIndex(int layer, std::string_view stateName) const {
    return asset_ ? asset_->FindState(layer, stateName) : -1;
}

int Animator::GetCurrentStateIndex(int layer) const {
    return layer >= 0 && layer < machine_.layerCount() ? machine_.layer(layer).state : -1;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    return layer >= 0 && layer < machine_.layerCount() ? machine_.layer(layer).time : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < machine_.layerCount() && machine_.layer(layer).inTransition();
}

const std::string& Animator::GetNextStateName(int layer) const {
    // The next index is read only during a transition; this test also rejects a layer out of
    // range.
    if (!IsInTransition(layer)) return kEmpty;
    return machine_.stateDef(layer, machine_.layer(layer).next).name;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int s = asset_ ? asset_->FindState(layer, stateName) : -1;
    if (s < 0) {
        Log::Warn("Animator on '{}': no state '{}' on layer {}", gameObject() ? gameObject()->name() : kEmpty,
                  stateName, layer);
        return;
    }
    machine_.Play(layer, s, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer) {
    int s = asset_ ? asset_->FindState(layer, stateName) : -1;
    if (s < 0) {
        Log::Warn("Animator on '{}': no state '{}' on layer {}", gameObject() ? gameObject()->name() : kEmpty,
                  stateName, layer);
        return;
    }
    machine_.CrossFade(layer, s, durationSeconds);
}

int Animator::AddEventHandler(std::string_view eventName, AnimEventHandler handler, Component* owner) {
    int id = nextHandlerId_++;
    // The name becomes an integer id here, so matching at dispatch is an integer compare. The last
    // field records that an owner was given: a null handle alone could mean either no owner or a
    // destroyed one.
    eventHandlers_.push_back({id, AnimEventNames::Intern(eventName), std::move(handler), owner, owner != nullptr});
    return id;
}

void Animator::RemoveEventHandler(int handlerId) {
    for (auto& h : eventHandlers_)
        if (h.id == handlerId) h.eventId = -1;  // dropped after the step: it may be running now
    // Erasing during dispatch would shift entries under the running loop and could destroy the
    // function being called.
    if (!dispatching_)
        std::erase_if(eventHandlers_, [](const EventHandlerEntry& h) { return h.eventId < 0; });
}

int Animator::AddIKPassHandler(AnimIKPassHandler handler, Component* owner) {
    int id = nextHandlerId_++;
    ikHandlers_.push_back({id, std::move(handler), owner, owner != nullptr});
    return id;
}

void Animator::RemoveIKPassHandler(int handlerId) {
    for (auto& h : ikHandlers_)
        if (h.id == handlerId) h.id = -1;
    if (!dispatching_) std::erase_if(ikHandlers_, [](const IKHandlerEntry& h) { return h.id < 0; });
}

void Animator::OnAnimEvent(const AnimEvent& event, int) {
    size_t n = eventHandlers_.size();  // handlers added now run from the next event on
    for (size_t i = 0; i < n; ++i) {
        EventHandlerEntry& h = eventHandlers_[i];
        if (h.eventId != event.id) continue;
        if (h.owned && !h.owner) {
            h.eventId = -1;  // its owner is gone
            continue;
        }
        h.fn(event);
    }
}

void Animator::SetIKHintPosition(IKGoal goal, const Vec3& position, float weight) {
    goal_(goal).hintPosition = position;
    goal_(goal).hintWeight = Clamp01(weight);
}

void Animator::SetLimbChain(IKGoal goal, Transform* upper, Transform* middle, Transform* end) {
    limbs_[int(goal)].SetChain(upper, middle, end);
}

bool Animator::HasLimbChain(IKGoal goal) const { return limbs_[int(goal)].hasChain(); }

void Animator::RestorePreIKPose() {
    // Reverse order: a bone in two limbs ends with the value it had before either.
    for (int g = kIKGoalCount - 1; g >= 0; --g) limbs_[g].Restore();
}

void Animator::UpdateAnimation(float deltaTime) {
    if (!machine_.valid()) return;
    dispatching_ = true;
    machine_.Update(deltaTime * speed, this);
    dispatching_ = false;
    std::erase_if(eventHandlers_, [](const EventHandlerEntry& h) { return h.eventId < 0; });
    // dispatching_ is already false, so this SetController call takes effect at once. The return
    // skips the pose, since the new machine has not been updated yet; its first pose comes with a
    // later step.
    if (hasPendingController_) {
        hasPendingController_ = false;
        SetController(std::move(pendingController_));
        return;
    }

    // The machine has already run, so events and transitions stay current off screen; only the
    // pose is skipped.
    if (offscreen_) return;
    evaluator_.Evaluate(machine_, bindings_, rest_, pose_);
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].get();
        if (!t) continue;
        // Only channels that some clip animates are written, so a bone with rotation curves alone
        // keeps the position other code gave it.
        if (writesPosition_[i] && writesRotation_[i]) t->SetLocalPositionAndRotation(pose_.position[i], pose_.rotation[i]);
        else if (writesRotation_[i]) t->setLocalRotation(pose_.rotation[i]);
        else if (writesPosition_[i]) t->setLocalPosition(pose_.position[i]);
    }
}

void Animator::RunIKPass() {
    if (offscreen_) return;
    dispatching_ = true;
    size_t n = ikHandlers_.size();
    for (size_t i = 0; i < n; ++i) {
        IKHandlerEntry& h = ikHandlers_[i];
        if (h.id < 0) continue;
        if (h.owned && !h.owner) h.id = -1;
        else h.fn(*this);
    }
    dispatching_ = false;
    std::erase_if(ikHandlers_, [](const IKHandlerEntry& h) { return h.id < 0; });
    // Limbs are solved in ascending order, each on the bones the previous ones left, which is why
    // RestorePreIKPose goes backwards.
    for (int g = 0; g < kIKGoalCount; ++g) limbs_[g].Solve(goals_[g]);
}

}  // namespace kr
