/*
 * Aims the chain by repeated small corrections: every bone measures the remaining error from the
 * current world pose and turns by its share, so later bones correct what earlier ones left. Solve
 * saves the local rotations before it changes them, and Restore uses them to undo the result. The
 * saved rotations match the bones by index, so replace the chain through SetChain or ClearChain,
 * which restore first.
 */
#include "engine/anim/aim_solver.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/rotate_vector.hpp>

namespace kr {

namespace {

float AngleBetween(const Vec3& a, const Vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

}  // namespace

Vec3 ClampDirection(const Vec3& current, const Vec3& desired, float maxDegrees) {
    float angle = AngleBetween(current, desired);
    if (angle <= maxDegrees) return desired;
    if (maxDegrees <= 0.0f) return current;
    Vec3 axis = glm::cross(current, desired);
    // Opposite vectors have no unique turning axis, so a perpendicular one is chosen: +z towards
    // -z with a 90 degree limit gives +y.
    if (glm::length(axis) < 1e-6f) {
        Vec3 other = std::fabs(current.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        axis = glm::cross(current, other);
    }
    return glm::rotate(current, maxDegrees * kDeg2Rad, glm::normalize(axis));
}

void AimSolver::SetChain(const std::vector<Transform*>& bonesThenAimed) {
    ClearChain();
    if (bonesThenAimed.empty()) return;
    for (size_t i = 0; i + 1 < bonesThenAimed.size(); ++i) bones.emplace_back(bonesThenAimed[i]);
    aimTransform = bonesThenAimed.back();
}

void AimSolver::ClearChain() {
    Restore();
    bones.clear();
    boneWeights.clear();
    aimTransform.reset();
}

void AimSolver::Restore() {
    if (!applied_) return;
    for (size_t i = 0; i < bones.size() && i < saved_.size(); ++i)
        if (Transform* t = bones[i].get()) t->setLocalRotation(saved_[i]);
    applied_ = false;
}

float AimSolver::AimError() const {
    Transform* aim = aimTransform.get();
    if (!aim) return 0.0f;
    Vec3 t = target ? target->position() : targetPosition;
    return AngleBetween(aim->rotation() * axis, t - aim->position());
}

void AimSolver::ApplyPole(Transform* aim) {
    Transform* last = nullptr;
    for (auto it = bones.rbegin(); it != bones.rend() && !last; ++it) last = it->get();
    if (!last) return;
    Vec3 aimDir = glm::normalize(aim->rotation() * axis);
    Vec3 pole = poleTarget ? poleTarget->position() : polePosition;
    Vec3 have = aim->rotation() * poleAxis;
    Vec3 want = pole - aim->position();
    // With the parts along the aim removed, the twist runs about the aim axis and leaves the aim
    // itself alone. A pole on that axis leaves nothing to turn towards, hence the early return.
    have -= aimDir * glm::dot(have, aimDir);
    want -= aimDir * glm::dot(want, aimDir);
    if (glm::length(have) < 1e-6f || glm::length(want) < 1e-6f) return;
    Quat twist = glm::slerp(kQuatIdentity, FromToRotation(have, want), std::min(poleWeight, 1.0f));
    last->setRotation(glm::normalize(twist * last->rotation()));
}

void AimSolver::Solve() {
    // Without this the last solve's turn would count as animation, and the clamp would allow more
    // on every call.
    Restore();
    Transform* aim = aimTransform.get();
    if (!aim || bones.empty() || weight <= 0.0f) return;

    saved_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* t = bones[i].get()) saved_[i] = t->localRotation();
    applied_ = true;

    const Vec3 goal = target ? target->position() : targetPosition;
    const Vec3 animatedAxis = glm::normalize(aim->rotation() * axis);
    // The default clamp weight 0.1 allows 0.9 * 180 = 162 degrees.
    const float maxTurn = (1.0f - std::clamp(clampWeight, 0.0f, 1.0f)) * 180.0f;
    const float n = float(bones.size());

    for (int it = 0; it < std::max(1, iterations); ++it) {
        // Twist first, so the last aiming pass of the chain has the final word.
        if (poleWeight > 0.0f) ApplyPole(aim);
        for (size_t i = 0; i < bones.size(); ++i) {
            Transform* bone = bones[i].get();
            if (!bone) continue;
            // Measured again for each bone, because turning the one before also moved the aimed
            // transform.
            Vec3 toGoal = goal - aim->position();
            if (glm::length(toGoal) < 1e-6f) break;
            Vec3 wanted = ClampDirection(animatedAxis, glm::normalize(toGoal), maxTurn);
            Quat turn = FromToRotation(aim->rotation() * axis, wanted);
            // With three bones and 30 degrees to go, the first turns 10, the second two thirds of
            // the remaining 20, and the last the rest.
            float w = (i < boneWeights.size() ? boneWeights[i] : 1.0f) * float(i + 1) / n;
            if (w < 1.0f) turn = glm::slerp(kQuatIdentity, turn, w);
            bone->setRotation(glm::normalize(turn * bone->rotation()));
        }
    }

    if (weight < 1.0f) {
        for (size_t i = 0; i < bones.size(); ++i)
            if (Transform* t = bones[i].get()) t->setLocalRotation(glm::slerp(saved_[i], t->localRotation(), weight));
    }
}

}  // namespace kr
