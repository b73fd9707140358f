#pragma once
// AnimPose and PoseEvaluator: the local pose of an animator's bones, by bone index, and
// the layered evaluation of a state machine into it.
//
// Each layer starts from the pose below it; its state (and, during a cross-fade, the next
// state) overwrite the bones their clips animate; the result replaces the pose below by the
// layer's weight on the bones of its mask. Bones no clip touches keep the rest pose.
#include <vector>

#include "engine/anim/anim_state_machine.h"
#include "engine/math/types.h"

namespace kr {

struct AnimPose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
    void Resize(size_t n) {
        position.resize(n, Vec3(0.0f));
        rotation.resize(n, kQuatIdentity);
    }
    size_t size() const { return rotation.size(); }
};

// Where the curves of one motion's clip land: bone indexes per curve, plain and mirrored
// (-1: the bone is not under the animator).
struct MotionBinding {
    std::vector<int> bone;
    std::vector<int> mirrorBone;
};

struct PoseBindings {
    std::vector<MotionBinding> motions;      // by AnimMotion::index
    std::vector<std::vector<float>> masks;   // per layer, per bone: 1 inside the mask, 0 outside
};

class PoseEvaluator {
public:
    void Evaluate(const AnimStateMachine& sm, const PoseBindings& bindings, const AnimPose& rest, AnimPose& out);

private:
    void SampleState(const AnimStateMachine& sm, const PoseBindings& b, int layer, int state, float time,
                     AnimPose& out);
    void SampleMotion(const AnimMotion& motion, const MotionBinding& binding, float time, bool loop, bool mirror,
                      AnimPose& out) const;

    AnimPose a_, b_, scratch_;
};

// out = lerp/slerp(from, to, t) per bone.
void BlendPose(const AnimPose& from, const AnimPose& to, float t, AnimPose& out);

}  // namespace kr
