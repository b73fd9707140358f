#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace kr {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem s;
    return s;
}

void AnimationSystem::OnAfterUpdate() { Step(Time::deltaTime()); }

void AnimationSystem::Step(float dt) {
    stepping_ = true;
    // Index loops: a handler may enable more animators; they run from the next frame.
    size_t na = animators_.size(), ni = aims_.size();
    // An animator off screen keeps its bones, with the IK they were last given, for the
    // frame it is seen again.
    for (size_t i = 0; i < na; ++i)
        if (animators_[i] && !animators_[i]->offscreen()) animators_[i]->RestorePreIKPose();
    for (size_t i = ni; i-- > 0;)
        if (aims_[i]) aims_[i]->solver.Restore();
    for (size_t i = 0; i < na; ++i)
        if (animators_[i]) animators_[i]->UpdateAnimation(dt);
    for (size_t i = 0; i < ni; ++i)
        if (aims_[i]) aims_[i]->Solve();
    for (size_t i = 0; i < na; ++i)
        if (animators_[i]) animators_[i]->RunIKPass();
    stepping_ = false;
    Compact();
}

void AnimationSystem::Compact() {
    std::erase(animators_, nullptr);
    std::erase(aims_, nullptr);
}

template <typename T>
static void AddTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
static void RemoveFrom(std::vector<T*>& list, T* item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (stepping) *it = nullptr;
    else list.erase(it);
}

void AnimationSystem::Add(Animator* a) {
    Engine::AddSystem(this);  // idempotent; also re-joins after an engine restart
    AddTo(animators_, a);
}

void AnimationSystem::Remove(Animator* a) { RemoveFrom(animators_, a, stepping_); }

void AnimationSystem::Add(AimIK* a) {
    Engine::AddSystem(this);
    AddTo(aims_, a);
}

void AnimationSystem::Remove(AimIK* a) { RemoveFrom(aims_, a, stepping_); }

size_t AnimationSystem::animatorCount() const {
    return size_t(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

}  // namespace kr
