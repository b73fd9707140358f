/*
 * Builds the final local pose by stacking the layers of a state machine on the rest pose. Evaluate
 * walks the layers from first to last, SampleState resolves a state into one or two motions, and
 * SampleMotion writes their curves over the pose it is given. The scratch poses are members, so
 * their storage is reused between calls; one evaluator therefore cannot run two evaluations at
 * once.
 */
#include "engine/anim/anim_pose.h"

#include "engine/anim/bone_mirror.h"

namespace kr {

namespace {

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

}  // namespace

// out may be the same object as from or to, since each bone is read before it is written. It sets
// the bone count, so the inputs need at least as many bones.
void BlendPose(const AnimPose& from, const AnimPose& to, float t, AnimPose& out) {
    for (size_t i = 0; i < out.size(); ++i) {
        out.position[i] = from.position[i] + (to.position[i] - from.position[i]) * t;
        out.rotation[i] = Slerp(from.rotation[i], to.rotation[i], t);
    }
}

void PoseEvaluator::SampleMotion(const AnimMotion& motion, const MotionBinding& binding, float time, bool loop,
                                 bool mirror, AnimPose& out) const {
    const AnimClip& clip = *motion.clip;
    float t = ClipTimeAt(clip, time, loop);
    // Mirroring takes two steps that belong together: the curve goes to the opposite bone here,
    // and its value is reflected below.
    const std::vector<int>& targets = mirror ? binding.mirrorBone : binding.bone;
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        int bone = targets[c];
        if (bone < 0) continue;
        const BoneCurve& curve = clip.curves[c];
        if (!curve.rotation.empty()) {
            Quat q = SampleRotation(curve.rotation, t);
            out.rotation[size_t(bone)] = mirror ? MirrorRotation(q) : q;
        }
        if (!curve.position.empty()) {
            Vec3 p = SamplePosition(curve.position, t);
            out.position[size_t(bone)] = mirror ? MirrorPosition(p) : p;
        }
    }
}

void PoseEvaluator::SampleState(const AnimStateMachine& sm, const PoseBindings& b, int layer, int state, float time,
                                AnimPose& out) {
    const AnimStateDef& s = sm.stateDef(layer, state);
    MotionMix mix = sm.Mix(layer, state);
    // A state without motions leaves out as it came, so the pose below shows through.
    if (mix.first < 0) return;
    bool mirror = sm.Mirrored(layer, state);
    const AnimMotion& first = s.motions[size_t(mix.first)];
    if (mix.second < 0 || mix.secondWeight <= 0.0f) {
        SampleMotion(first, b.motions[size_t(first.index)], time, s.loop, mirror, out);
        return;
    }
    const AnimMotion& second = s.motions[size_t(mix.second)];
    // Both motions start from the same underlying pose. A bone animated by just one of them then
    // blends towards that pose instead of towards stale data.
    scratch_ = out;
    SampleMotion(first, b.motions[size_t(first.index)], time, s.loop, mirror, scratch_);
    SampleMotion(second, b.motions[size_t(second.index)], time, s.loop, mirror, out);
    BlendPose(scratch_, out, mix.secondWeight, out);
}

void PoseEvaluator::Evaluate(const AnimStateMachine& sm, const PoseBindings& b, const AnimPose& rest, AnimPose& out) {
    out = rest;
    if (!sm.valid()) return;
    for (int l = 0; l < sm.layerCount(); ++l) {
        const LayerPlayback& lp = sm.layer(l);
        if (lp.weight <= 0.0f) continue;
        a_ = out;
        SampleState(sm, b, l, lp.state, lp.time, a_);
        if (lp.next >= 0) {
            // The fade's destination also starts from the pose below, not from a_, so bones that
            // only the old state animates fade out of it.
            b_ = out;
            SampleState(sm, b, l, lp.next, lp.nextTime, b_);
            BlendPose(a_, b_, lp.fadeWeight(), a_);
        }
        const std::vector<float>& mask = b.masks[size_t(l)];
        for (size_t i = 0; i < out.size(); ++i) {
            float w = lp.weight * mask[i];
            // Full weight copies the bone, avoiding a slerp. At layer weight 0.5, a bone inside
            // the mask moves halfway from the lower layers' pose and one outside stays put.
            if (w >= 1.0f) {
                out.position[i] = a_.position[i];
                out.rotation[i] = a_.rotation[i];
            } else if (w > 0.0f) {
                out.position[i] += (a_.position[i] - out.position[i]) * w;
                out.rotation[i] = Slerp(out.rotation[i], a_.rotation[i], w);
            }
        }
    }
}

}  // namespace kr
