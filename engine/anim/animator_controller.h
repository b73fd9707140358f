#pragma once
// AnimatorController: the state machine asset an Animator plays.
//
// A controller has parameters (float, int, bool, trigger) and layers. Each layer holds
// states; a state plays one clip, or blends clips along a float parameter, at a speed,
// optionally mirrored by a bool parameter. Transitions leave a state when their conditions
// hold (all of them) and, if they have an exit time, once the state's normalized time has
// reached it; any-state transitions are checked first, from whatever state plays. A
// transition cross-fades for `duration` seconds and consumes the triggers it tests.
//
// Layers are applied in order, each overriding the pose below it by its weight on the
// bones of its mask (a mask names subtree roots; empty means every bone).
//
// Files live at assets/anim/<Name>.controller.json (see controller_loader.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace kr {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimTransition {
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalized time of the source state
    float duration = 0.1f;   // cross-fade, seconds
    float offset = 0.0f;     // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimMotion {
    std::shared_ptr<const AnimClip> clip;
    float threshold = 0.0f;  // position along the blend parameter
    int index = -1;          // unique per controller; animators bind clips per motion
};

struct AnimStateDef {
    std::string name;
    std::vector<AnimMotion> motions;  // empty: the state holds the pose below it
    int blendParameter = -1;          // float parameter that picks between motions
    float speed = 1.0f;
    int speedParameter = -1;          // float multiplier on speed
    int mirrorParameter = -1;         // bool parameter that mirrors the pose
    bool mirror = false;              // mirrored always (or'ed with the parameter)
    int timeParameter = -1;           // float parameter that sets the normalized time
    bool loop = false;
    std::vector<AnimTransition> transitions;
};

struct AnimLayerDef {
    std::string name;
    float weight = 1.0f;
    std::vector<std::string> mask;  // subtree roots; empty = all bones
    int defaultState = 0;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransition> anyStateTransitions;
};

// Two-bone limb chains for the IK goals, named like clip bones.
struct AnimLimbDef {
    std::string upper, middle, end;
    bool empty() const { return end.empty(); }
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimParamDef> parameters;
    std::vector<AnimLayerDef> layers;
    AnimLimbDef limbs[4];  // by IKGoal
    int motionCount = 0;
    // Bone names of this skeleton for the names clips use, so one set of clips serves
    // skeletons named differently ("extends" in the file). Applied per path segment.
    std::vector<std::pair<std::string, std::string>> boneNames;

    // A clip's bone name or path in this skeleton's names.
    std::string SkeletonBonePath(std::string_view clipPath) const;

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
};

}  // namespace kr
