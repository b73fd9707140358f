#pragma once
// AnimStateMachine: the running state of a controller without any bones. It holds the
// parameter values and, per layer, the current state, its normalized time and any
// cross-fade in progress, and advances them by a time step, reporting passed clip events.
//
// Normalized time is unwrapped: 2.25 is a quarter into the third pass. While a cross-fade
// runs, the current state stays the source until the fade ends (the destination is the
// "next" state); transitions do not interrupt a fade.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace kr {

struct AnimParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
};

struct LayerPlayback {
    int state = 0;
    float time = 0.0f;  // normalized, unwrapped
    int next = -1;      // destination of a cross-fade, or -1
    float nextTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;

    bool inTransition() const { return next >= 0; }
    float fadeWeight() const { return next < 0 ? 0.0f : (fadeDuration > 0.0f ? fadeElapsed / fadeDuration : 1.0f); }
};

// Up to two motions of a state and their weights (a blend picks the pair around its value).
struct MotionMix {
    int first = -1, second = -1;  // indexes into the state's motions
    float secondWeight = 0.0f;    // 0: only the first
};

class AnimEventSink {
public:
    virtual ~AnimEventSink() = default;
    virtual void OnAnimEvent(const AnimEvent& event, int layer) = 0;
};

class AnimStateMachine {
public:
    // Default parameter values, every layer in its default state at time 0.
    void Reset(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    bool valid() const { return controller_ != nullptr; }

    // Parameters by index (AnimatorController::FindParameter); a wrong index or type is ignored.
    void SetFloat(int id, float v);
    void SetInteger(int id, int v);
    void SetBool(int id, bool v);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    bool GetBool(int id) const;  // also reads a trigger
    AnimParamType ParameterType(int id) const;  // Float for an unknown id
    bool ParameterIs(int id, AnimParamType type) const;

    int layerCount() const { return int(layers_.size()); }
    const LayerPlayback& layer(int i) const { return layers_[size_t(i)]; }
    void SetLayerWeight(int layer, float weight);

    // Advances every layer by dt seconds of animation time.
    void Update(float dt, AnimEventSink* sink);

    // Jumps to a state at once (cancels a cross-fade).
    void Play(int layer, int state, float normalizedTime = 0.0f);
    // Cross-fades to a state over duration seconds.
    void CrossFade(int layer, int state, float duration, float normalizedOffset = 0.0f);

    const AnimStateDef& stateDef(int layer, int state) const;
    MotionMix Mix(int layer, int state) const;
    bool Mirrored(int layer, int state) const;
    // Seconds one pass of the state takes at its current blend (before speed).
    float StateLength(int layer, int state) const;

private:
    float StateSpeed(const AnimStateDef& s) const;
    float Advance(int layerIndex, int state, float time, float dt, AnimEventSink* sink);
    bool ConditionsHold(const AnimTransition& t) const;
    bool ExitTimeReached(const AnimTransition& t, const AnimStateDef& s, float prev, float now) const;
    void Take(int layerIndex, const AnimTransition& t);
    void CheckTransitions(int layerIndex, float prevTime);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimParamValue> params_;
    std::vector<LayerPlayback> layers_;
};

}  // namespace kr
