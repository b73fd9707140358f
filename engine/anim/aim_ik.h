#pragma once
// AimIK: a component that runs an AimSolver every animated frame, after the animators'
// poses and before their limb IK. Disabled, it leaves the bones alone.
//
//   auto* aim = rider->AddComponent<AimIK>();
//   aim->solver.SetChain({spine, chest, neck, aimTransform});
//   aim->solver.target = enemy->transform();
//   aim->solver.clampWeight = 0.5f;
//   aim->Solve();          // at once, e.g. on the frame the aim starts
#include "engine/anim/aim_solver.h"
#include "engine/core/component.h"

namespace kr {

class AimIK : public Component {
    KR_COMPONENT(AimIK)

    AimIK() = default;
    AimIK(const AimIK& o) : Component(o), solver(o.solver) {}
    ~AimIK() override;

    AimSolver solver;

    void VisitFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Solves now from the current pose; safe to call again in the same frame.
    void Solve() { solver.Solve(); }
};

}  // namespace kr
