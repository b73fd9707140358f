/*
 * Runs a controller's states over time, from parameters to layer playback. Update advances the
 * clocks of each layer, completes a finished fade and then looks for a transition, which Take
 * turns into a CrossFade or an immediate Play. Parameters are shared by the layers and drive
 * conditions, blends, mirroring, speed and sometimes time itself. Reset must supply a controller
 * before states can be queried, as the query methods index it directly.
 */
#include "engine/anim/anim_state_machine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_events.h"

namespace kr {

// params_ and layers_ are rebuilt in the controller's order, so an index into its parameters or
// layers also fits these. A null controller leaves both empty.
void AnimStateMachine::Reset(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimParamDef& p : controller_->parameters) {
        AnimParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(v);
    }
    for (const AnimLayerDef& l : controller_->layers) {
        LayerPlayback lp;
        lp.state = l.defaultState;
        lp.weight = l.weight;
        layers_.push_back(lp);
    }
}

bool AnimStateMachine::ParameterIs(int id, AnimParamType type) const {
    // The guard behind the setters and getters: one test covers a missing controller, a bad index
    // and a wrong type, so callers can pass an unresolved -1.
    return controller_ && id >= 0 && id < int(params_.size()) && controller_->parameters[size_t(id)].type == type;
}

AnimParamType AnimStateMachine::ParameterType(int id) const {
    if (!controller_ || id < 0 || id >= int(params_.size())) return AnimParamType::Float;
    return controller_->parameters[size_t(id)].type;
}

void AnimStateMachine::SetFloat(int id, float v) {
    if (ParameterIs(id, AnimParamType::Float)) params_[size_t(id)].f = v;
}
void AnimStateMachine::SetInteger(int id, int v) {
    if (ParameterIs(id, AnimParamType::Int)) params_[size_t(id)].i = v;
}
void AnimStateMachine::SetBool(int id, bool v) {
    if (ParameterIs(id, AnimParamType::Bool)) params_[size_t(id)].b = v;
}
void AnimStateMachine::SetTrigger(int id) {
    if (ParameterIs(id, AnimParamType::Trigger)) params_[size_t(id)].b = true;
}
void AnimStateMachine::ResetTrigger(int id) {
    if (ParameterIs(id, AnimParamType::Trigger)) params_[size_t(id)].b = false;
}
float AnimStateMachine::GetFloat(int id) const {
    return ParameterIs(id, AnimParamType::Float) ? params_[size_t(id)].f : 0.0f;
}
int AnimStateMachine::GetInteger(int id) const {
    return ParameterIs(id, AnimParamType::Int) ? params_[size_t(id)].i : 0;
}
bool AnimStateMachine::GetBool(int id) const {
    return (ParameterIs(id, AnimParamType::Bool) || ParameterIs(id, AnimParamType::Trigger)) && params_[size_t(id)].b;
}

void AnimStateMachine::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < int(layers_.size())) layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Does no range checks: layer and state must be valid for the current controller.
const AnimStateDef& AnimStateMachine::stateDef(int layer, int state) const {
    return controller_->layers[size_t(layer)].states[size_t(state)];
}

// Picks the two motions whose thresholds enclose the blend value; outside the range the end motion
// plays alone. This relies on thresholds in ascending order. A state without motions returns first
// = -1, which callers must test.
MotionMix AnimStateMachine::Mix(int layer, int state) const {
    const AnimStateDef& s = stateDef(layer, state);
    MotionMix mix;
    size_t n = s.motions.size();
    if (n == 0) return mix;
    mix.first = 0;
    if (n == 1 || s.blendParameter < 0) return mix;
    float v = params_[size_t(s.blendParameter)].f;
    if (v <= s.motions.front().threshold) return mix;
    if (v >= s.motions.back().threshold) {
        mix.first = int(n) - 1;
        return mix;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float a = s.motions[i].threshold, b = s.motions[i + 1].threshold;
        if (v >= a && v <= b) {
            mix.first = int(i);
            mix.second = int(i) + 1;
            // With thresholds 0, 2, 6 and a value of 3, the pair is 1 and 2 and the weight (3 - 2)
            // / (6 - 2) = 0.25. Where ascending thresholds repeat, the earlier pair matches first,
            // so b - a is not zero.
            mix.secondWeight = (v - a) / (b - a);
            break;
        }
    }
    return mix;
}

bool AnimStateMachine::Mirrored(int layer, int state) const {
    const AnimStateDef& s = stateDef(layer, state);
    bool param = s.mirrorParameter >= 0 && params_[size_t(s.mirrorParameter)].b;
    // Works as an exclusive or: the parameter flips the state's own setting, so a mirrored state
    // with the parameter on plays unmirrored.
    return s.mirror != param;
}

float AnimStateMachine::StateLength(int layer, int state) const {
    const AnimStateDef& s = stateDef(layer, state);
    MotionMix m = Mix(layer, state);
    if (m.first < 0) return 1.0f;
    float a = s.motions[size_t(m.first)].clip->timingLength();
    if (m.second < 0) return a;
    float b = s.motions[size_t(m.second)].clip->timingLength();
    // Blending the lengths keeps both motions in step on one normalized clock: clips of 1 s and 2
    // s at weight 0.25 give a pass of 1.25 s.
    return a + (b - a) * m.secondWeight;
}

float AnimStateMachine::StateSpeed(const AnimStateDef& s) const {
    float speed = s.speed;
    if (s.speedParameter >= 0) speed *= params_[size_t(s.speedParameter)].f;
    return speed;
}

// Returns the new normalized time and reports the events in between; the caller stores it. With dt
// 0.1, speed 2 and length 0.5 the time grows by 0.4. A time parameter replaces the clock outright,
// so dt and speed then have no effect.
float AnimStateMachine::Advance(int layerIndex, int state, float time, float dt, AnimEventSink* sink) {
    const AnimStateDef& s = stateDef(layerIndex, state);
    float next = s.timeParameter >= 0 ? params_[size_t(s.timeParameter)].f
                                      : time + dt * StateSpeed(s) / StateLength(layerIndex, state);
    if (sink && next != time) {
        // Events come from the motion that weighs most, so a blend does not fire twice.
        MotionMix m = Mix(layerIndex, state);
        // At exactly 0.5 the first motion leads.
        int lead = m.second >= 0 && m.secondWeight > 0.5f ? m.second : m.first;
        if (lead >= 0) {
            const AnimClip& clip = *s.motions[size_t(lead)].clip;
            float len = clip.timingLength();
            // Normalized time is scaled by the lead clip's own length, not the blended one,
            // because event times are seconds in that clip.
            ForEachEventPassed(clip, time * len, next * len, s.loop,
                               [&](const AnimEvent& e) { sink->OnAnimEvent(e, layerIndex); });
        }
    }
    return next;
}

// Conditions are joined by "and", so an empty list holds. Triggers are read here but not cleared,
// since a later condition may still fail.
bool AnimStateMachine::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const AnimParamValue& v = params_[size_t(c.parameter)];
        bool isInt = controller_->parameters[size_t(c.parameter)].type == AnimParamType::Int;
        float x = isInt ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::Greater: ok = x > c.threshold; break;
            case ConditionMode::Less: ok = x < c.threshold; break;
            // Integers are compared as integers, with the threshold's fraction cut off: 2.9
            // matches 2. Greater and Less compare as floats instead.
            case ConditionMode::Equals: ok = isInt ? v.i == int(c.threshold) : x == c.threshold; break;
            case ConditionMode::NotEqual: ok = isInt ? v.i != int(c.threshold) : x != c.threshold; break;
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimStateMachine::ExitTimeReached(const AnimTransition& t, const AnimStateDef& s, float prev, float now) const {
    if (!t.hasExitTime) return true;
    float e = t.exitTime;
    // From 1.0 upwards the exit time counts whole passes, so 2.5 means halfway through the third.
    // This test stays true once reached, leaving the conditions free to hold later.
    if (!s.loop || e >= 1.0f) return now >= e;
    // A looping state passes its exit time once per loop; a step may wrap over it.
    return now - std::floor(now) >= e || std::floor(now - e) > std::floor(prev - e);
}

void AnimStateMachine::Take(int layerIndex, const AnimTransition& t) {
    // Consumes the triggers this transition used, so one SetTrigger does not start it again; bools
    // keep their value.
    for (const AnimCondition& c : t.conditions)
        if (controller_->parameters[size_t(c.parameter)].type == AnimParamType::Trigger) params_[size_t(c.parameter)].b = false;
    CrossFade(layerIndex, t.to, t.duration, t.offset);
}

// Starts at most one transition. Any-state transitions come before the state's own, and within a
// list the first match wins, so list order is priority.
void AnimStateMachine::CheckTransitions(int layerIndex, float prevTime) {
    const AnimLayerDef& def = controller_->layers[size_t(layerIndex)];
    LayerPlayback& lp = layers_[size_t(layerIndex)];
    for (const AnimTransition& t : def.anyStateTransitions) {
        // Without this, a condition that stays true would keep restarting the state it leads to.
        if (t.to == lp.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Take(layerIndex, t);
            return;
        }
    }
    const AnimStateDef& s = def.states[size_t(lp.state)];
    for (const AnimTransition& t : s.transitions) {
        if (ExitTimeReached(t, s, prevTime, lp.time) && ConditionsHold(t)) {
            Take(layerIndex, t);
            return;
        }
    }
}

void AnimStateMachine::Update(float dt, AnimEventSink* sink) {
    if (!controller_) return;
    // Layers run in index order and share parameters, so a trigger consumed by one layer is
    // already clear when the next checks it.
    for (int i = 0; i < int(layers_.size()); ++i) {
        LayerPlayback& lp = layers_[size_t(i)];
        float prev = lp.time;
        lp.time = Advance(i, lp.state, lp.time, dt, sink);
        // Both states keep moving during a fade, and both can report events.
        if (lp.next >= 0) {
            lp.nextTime = Advance(i, lp.next, lp.nextTime, dt, sink);
            lp.fadeElapsed += dt;
            if (lp.fadeElapsed >= lp.fadeDuration) {
                // The destination takes over with the time it has already played, so its motion
                // continues without a jump.
                lp.state = lp.next;
                lp.time = lp.nextTime;
                lp.next = -1;
                lp.fadeElapsed = lp.fadeDuration = 0.0f;
                // prev still belongs to the old state's clock. Mixing the two could make
                // ExitTimeReached see a crossing that did not happen.
                prev = lp.time;
            }
        }
        // Also runs in the step that ended a fade, so a following transition need not wait for the
        // next update.
        if (lp.next < 0) CheckTransitions(i, prev);
    }
}

// An invalid layer or state is ignored. The layer's weight is kept, and events before
// normalizedTime are not reported.
void AnimStateMachine::Play(int layer, int state, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= int(layers_.size())) return;
    if (state < 0 || state >= int(controller_->layers[size_t(layer)].states.size())) return;
    LayerPlayback& lp = layers_[size_t(layer)];
    lp.state = state;
    lp.time = normalizedTime;
    lp.next = -1;
    lp.fadeElapsed = lp.fadeDuration = 0.0f;
}

void AnimStateMachine::CrossFade(int layer, int state, float duration, float normalizedOffset) {
    // Play finishes the change at once, leaving no zero-length fade for the next Update to
    // complete.
    if (duration <= 0.0f) {
        Play(layer, state, normalizedOffset);
        return;
    }
    if (!controller_ || layer < 0 || layer >= int(layers_.size())) return;
    if (state < 0 || state >= int(controller_->layers[size_t(layer)].states.size())) return;
    LayerPlayback& lp = layers_[size_t(layer)];
    // The current state remains the source. Called during a fade, this replaces the destination
    // and restarts the fade from zero weight.
    lp.next = state;
    lp.nextTime = normalizedOffset;
    lp.fadeElapsed = 0.0f;
    lp.fadeDuration = duration;
}

}  // namespace kr
