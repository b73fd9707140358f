/*
 * Builds a standing figure of game objects from a constant table with one row per bone, and pairs
 * each bone with the box that draws it. The builder walks the rows once, finds each parent by name
 * among the bones already made, then appends the new bone so later rows can hang from it. The
 * order of the table is therefore part of its meaning.
 */
#include "engine/anim/jointed_figure.h"

#include "engine/core/game_object.h"

namespace kr {

namespace {

struct BoneDef {
    const char* name;
    const char* parent;  // null: the root
    // Offset from the parent joint. Down a leg the heights add up: 0.95 - 0.05 - 0.41 - 0.41 puts
    // the foot joint at y = 0.08, and its box ends at 0.08 - 0.04 - 0.035 = 0.005 above the root.
    Vec3 local;
    Vec3 boxCenter;
    Vec3 boxSize;
    Color color;
};

const Color kSkin{0.96f, 0.76f, 0.6f};
const Color kShirt{0.15f, 0.55f, 0.95f};
const Color kPants{0.2f, 0.22f, 0.3f};
const Color kShoe{0.1f, 0.1f, 0.1f};

// Boxes hang from their bone towards the next joint.
const BoneDef kBones[] = {
    {"Hips", nullptr, {0, 0.95f, 0}, {0, 0.02f, 0}, {0.3f, 0.14f, 0.18f}, kPants},
    {"Spine", "Hips", {0, 0.1f, 0}, {0, 0.1f, 0}, {0.28f, 0.2f, 0.16f}, kShirt},
    {"Chest", "Spine", {0, 0.2f, 0}, {0, 0.1f, 0}, {0.34f, 0.22f, 0.19f}, kShirt},
    {"Neck", "Chest", {0, 0.22f, 0}, {0, 0.04f, 0}, {0.08f, 0.08f, 0.08f}, kSkin},
    {"Head", "Neck", {0, 0.08f, 0}, {0, 0.11f, 0.01f}, {0.2f, 0.22f, 0.21f}, kSkin},
    {"Shoulder_L", "Chest", {-0.1f, 0.18f, 0}, {-0.04f, 0, 0}, {0.1f, 0.07f, 0.1f}, kShirt},
    {"UpperArm_L", "Shoulder_L", {-0.1f, 0, 0}, {0, -0.14f, 0}, {0.09f, 0.28f, 0.09f}, kShirt},
    {"LowerArm_L", "UpperArm_L", {0, -0.28f, -0.02f}, {0, -0.12f, 0.01f}, {0.08f, 0.25f, 0.08f}, kSkin},
    {"Hand_L", "LowerArm_L", {0, -0.25f, 0.03f}, {0, -0.05f, 0}, {0.06f, 0.1f, 0.08f}, kSkin},
    {"Shoulder_R", "Chest", {0.1f, 0.18f, 0}, {0.04f, 0, 0}, {0.1f, 0.07f, 0.1f}, kShirt},
    {"UpperArm_R", "Shoulder_R", {0.1f, 0, 0}, {0, -0.14f, 0}, {0.09f, 0.28f, 0.09f}, kShirt},
    {"LowerArm_R", "UpperArm_R", {0, -0.28f, -0.02f}, {0, -0.12f, 0.01f}, {0.08f, 0.25f, 0.08f}, kSkin},
    {"Hand_R", "LowerArm_R", {0, -0.25f, 0.03f}, {0, -0.05f, 0}, {0.06f, 0.1f, 0.08f}, kSkin},
    {"AimTransform", "Hand_R", {0, -0.08f, 0.04f}, {0, 0, 0}, {0, 0, 0}, kSkin},
    {"UpperLeg_L", "Hips", {-0.09f, -0.05f, 0}, {0, -0.2f, 0}, {0.12f, 0.4f, 0.13f}, kPants},
    {"LowerLeg_L", "UpperLeg_L", {0, -0.41f, 0.02f}, {0, -0.2f, 0}, {0.1f, 0.4f, 0.11f}, kPants},
    {"Foot_L", "LowerLeg_L", {0, -0.41f, -0.02f}, {0, -0.04f, 0.05f}, {0.1f, 0.07f, 0.22f}, kShoe},
    {"UpperLeg_R", "Hips", {0.09f, -0.05f, 0}, {0, -0.2f, 0}, {0.12f, 0.4f, 0.13f}, kPants},
    {"LowerLeg_R", "UpperLeg_R", {0, -0.41f, 0.02f}, {0, -0.2f, 0}, {0.1f, 0.4f, 0.11f}, kPants},
    {"Foot_R", "LowerLeg_R", {0, -0.41f, -0.02f}, {0, -0.04f, 0.05f}, {0.1f, 0.07f, 0.22f}, kShoe},
};

}  // namespace

// Linear search by the game object's current name; the first match wins and an unknown name gives
// null. The root is not in parts, so it is not searched.
Transform* JointedFigure::Bone(const std::string& name) const {
    for (const FigurePart& p : parts)
        if (p.bone && p.bone->gameObject()->name() == name) return p.bone;
    return nullptr;
}

JointedFigure BuildJointedFigure(const std::string& name, Transform* parent) {
    JointedFigure fig;
    fig.root = GameObject::Create(name, parent)->transform();
    for (const BoneDef& def : kBones) {
        // A row placed before its parent's would get null here and end up as a scene root.
        Transform* p = def.parent ? fig.Bone(def.parent) : fig.root;
        Transform* t = GameObject::Create(def.name, p)->transform();
        t->setLocalPosition(def.local);
        // Markers with a zero box are added too, so Bone can find them.
        fig.parts.push_back({t, def.boxCenter, def.boxSize, def.color});
    }
    return fig;
}

}  // namespace kr
