/*
 * Keeps the component registered with the AnimationSystem while it is enabled, and deregisters it
 * on disable and on destruction so that no dangling pointer stays behind.
 */
#include "engine/anim/aim_ik.h"

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"

namespace kr {

KR_REGISTER_COMPONENT(AimIK);

void AimIK::VisitFields(FieldVisitor& f) {
    f.Field("bones", solver.bones);
    f.Field("boneWeights", solver.boneWeights);
    f.Field("aimTransform", solver.aimTransform);
    f.Field("target", solver.target);
    f.Field("weight", solver.weight);
    f.Field("axis", solver.axis);
    f.Field("poleAxis", solver.poleAxis);
    f.Field("poleTarget", solver.poleTarget);
    f.Field("poleWeight", solver.poleWeight);
    f.Field("clampWeight", solver.clampWeight);
    f.Field("iterations", solver.iterations);
}

AimIK::~AimIK() { AnimationSystem::Get().Remove(this); }

void AimIK::OnEnable() { AnimationSystem::Get().Add(this); }

void AimIK::OnDisable() {
    AnimationSystem::Get().Remove(this);
    // No further solve will come to undo the last one, so its turn is taken back here.
    solver.Restore();
}

}  // namespace kr
