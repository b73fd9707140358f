#pragma once
// A jointed figure of 20 bones for demos, tests and benchmarks, named as the DemoFigure and
// Rider controllers expect. Built in a relaxed stance: arms hanging with a slight bend at
// the elbows, legs with a slight bend at the knees, facing +z; every local rotation is the
// identity, as clips assume.
//
//   Figure (root, the animator's object)
//     Hips / Spine / Chest / Neck / Head
//     Chest / Shoulder_L / UpperArm_L / LowerArm_L / Hand_L      (and _R; Hand_R / AimTransform)
//     Hips / UpperLeg_L / LowerLeg_L / Foot_L                    (and _R)
//
// Each bone comes with the box that draws it, so a renderer can dress the figure.
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace kr {

class Transform;

struct FigurePart {
    Transform* bone = nullptr;
    Vec3 boxCenter{0.0f};  // in the bone's local space
    Vec3 boxSize{0.0f};    // zero: the bone is a marker, nothing to draw
    Color color;
};

struct JointedFigure {
    Transform* root = nullptr;
    std::vector<FigurePart> parts;  // every bone, parents before children
    Transform* Bone(const std::string& name) const;
};

// Creates the figure's game objects under parent (null: a scene root).
JointedFigure BuildJointedFigure(const std::string& name = "Figure", Transform* parent = nullptr);

}  // namespace kr
