#pragma once
// AimSolver: turns a chain of bones so an aimed transform's axis points at a target.
//
// Each iteration walks the chain from its first bone (nearest the body) to its last; bone i
// of n takes (i+1)/n of the turn still needed (times its own weight), so the turn spreads
// along the chain, the last bone finishing it. The clamp weight limits how far the aimed
// axis may turn away from where the animation pointed it: 0 turns freely, 0.5 at most
// 90 degrees, 1 not at all. The weight blends the solved pose with the animated one. An
// optional pole twists the last bone about the aim so the pole axis faces a pole target.
//
// The solver remembers the local rotations it changed; Restore puts them back, so that a
// bone no clip animates does not keep last frame's turn.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/types.h"

namespace kr {

// `desired` turned back towards `current` so it is at most maxDegrees from it (unit vectors).
Vec3 ClampDirection(const Vec3& current, const Vec3& desired, float maxDegrees);

class AimSolver {
public:
    std::vector<Handle<Transform>> bones;  // first (body side) to last
    std::vector<float> boneWeights;         // per bone; missing entries count as 1
    Handle<Transform> aimTransform;         // what should point at the target
    Handle<Transform> target;               // when null, targetPosition is used
    Vec3 targetPosition{0.0f};
    float weight = 1.0f;
    Vec3 axis{0, 0, 1};       // in the aimed transform's local space
    Vec3 poleAxis{0, 1, 0};   // in the aimed transform's local space
    Handle<Transform> poleTarget;  // when null, polePosition is used
    Vec3 polePosition{0.0f};
    float poleWeight = 0.0f;
    float clampWeight = 0.1f;
    int iterations = 4;

    // Bones followed by the aimed transform, the form rig descriptions list them in.
    void SetChain(const std::vector<Transform*>& bonesThenAimed);
    void ClearChain();

    // Solves from the current pose (undoing this solver's own last solve first).
    void Solve();
    // Puts back the local rotations the last Solve changed.
    void Restore();
    bool applied() const { return applied_; }

    // Angle in degrees between the aimed axis and the direction to the target, now.
    float AimError() const;

private:
    void ApplyPole(Transform* aim);
    std::vector<Quat> saved_;
    bool applied_ = false;
};

}  // namespace kr
