/*
 * Bends a three-joint limb towards a goal on top of the current pose, and can undo it. Solve saves
 * the local rotations, gets two world turns from SolveTwoBone and writes them back to the bones;
 * Restore returns the saved rotations. Restore has to run before the next pose is written, or it
 * would overwrite that pose.
 */
#include "engine/anim/limb_ik.h"

#include "engine/anim/two_bone_ik.h"

namespace kr {

void LimbIK::SetChain(Transform* upper, Transform* middle, Transform* end) {
    // The saved rotations belong to the old bones, so they go back before the handles change.
    Restore();
    upper_ = upper;
    middle_ = middle;
    end_ = end;
}

void LimbIK::Restore() {
    if (!applied_) return;
    Transform* t[3] = {upper_.get(), middle_.get(), end_.get()};
    for (int i = 2; i >= 0; --i)
        if (t[i]) t[i]->setLocalRotation(saved_[i]);
    applied_ = false;
}

void LimbIK::Solve(const IKGoalState& goal) {
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
    Transform* u = upper_.get();
    Transform* m = middle_.get();
    Transform* e = end_.get();
    if (!u || !m || !e) return;
    // A second Solve without a Restore keeps the first save, so the unsolved pose is not lost.
    if (!applied_) {
        saved_[0] = u->localRotation();
        saved_[1] = m->localRotation();
        saved_[2] = e->localRotation();
        applied_ = true;
    }
    if (goal.positionWeight > 0.0f) {
        Vec3 a = u->position(), b = m->position(), c = e->position();
        // With the end at y = 1, the goal at y = 2 and weight 0.25, the target is y = 1.25.
        Vec3 target = c + (goal.position - c) * goal.positionWeight;
        Vec3 hint = (b - a) + ((goal.hintPosition - a) - (b - a)) * goal.hintWeight;
        TwoBoneSolution s = SolveTwoBone(a, b, c, target, hint);
        if (m->parent() == u && e->parent() == m) {
            // A plain chain: the new world turns follow from the old ones, so the bones'
            // matrices are not worked out again between the turns (they are for drawing).
            const Quat upper = glm::normalize(s.upperDelta * u->rotation());
            // The middle bone is carried along by the upper turn before its own turn applies.
            const Quat middle = glm::normalize(s.middleDelta * glm::normalize(s.upperDelta * m->rotation()));
            const Quat endLocal = e->localRotation();
            u->setRotation(upper);
            m->setLocalRotation(glm::inverse(upper) * middle);
            if (goal.rotationWeight > 0.0f)
                e->setLocalRotation(glm::inverse(middle) *
                                    glm::slerp(glm::normalize(middle * endLocal), goal.rotation, goal.rotationWeight));
            return;
        }
        // The upper turn is written first, because the middle's rotation read below must already
        // include it when it hangs under the upper bone.
        u->setRotation(glm::normalize(s.upperDelta * u->rotation()));
        m->setRotation(glm::normalize(s.middleDelta * m->rotation()));
    }
    if (goal.rotationWeight > 0.0f) e->setRotation(glm::slerp(e->rotation(), goal.rotation, goal.rotationWeight));
}

}  // namespace kr
