#pragma once
// Controller files: assets/anim/<Name>.controller.json
//
//   {
//     "parameters": [{"name": "speed", "type": "float", "default": 0},
//                    {"name": "kick", "type": "trigger"}],
//     "limbs": {"LeftHand": ["UpperArm_L", "LowerArm_L", "Hand_L"], ...},
//     "layers": [{
//       "name": "Base", "weight": 1, "mask": ["Spine"], "defaultState": "Idle",
//       "states": [{
//         "name": "Idle", "clip": "Figure_Idle", "speed": 1, "loop": true,
//         "speedParameter": "animSpeed", "mirrorParameter": "mirror", "timeParameter": "jump",
//         "blend": {"parameter": "right", "motions": [{"clip": "Lean_L", "threshold": -1}, ...]},
//         "transitions": [{"to": "Walk", "duration": 0.2, "exitTime": 0.9, "offset": 0,
//                          "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]}]
//       }],
//       "anyState": [{"to": "Kick", "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "kick", "mode": "If"}]}]
//     }]
//   }
//
// A controller for a skeleton with other bone names reuses another's states and clips:
//
//   {"extends": "Rider", "bones": {"Spine": "spine_01", "UpperArm_r": "Upperarm_r"}}
//
// Condition modes: Greater, Less (float, int), Equals, NotEqual (int, float), If, IfNot
// (bool, trigger). A state's "loop" defaults to its first clip's. "exitTime" makes the
// transition wait for that normalized time.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/anim_json.h"

namespace kr {

// Finds a clip by name; returns null and sets error when it cannot.
using ClipResolver = std::function<std::shared_ptr<const AnimClip>(const std::string& name, std::string& error)>;

// Finds the controller an "extends" names; returns null and sets error when it cannot.
using ControllerResolver =
    std::function<std::shared_ptr<const AnimatorController>(const std::string& name, std::string& error)>;

// Throws animjson::AnimDataError naming the JSON path.
AnimatorController ParseController(const animjson::Json& root, const std::string& name, const std::string& file,
                                   const ClipResolver& clips, const ControllerResolver& bases = {});

std::shared_ptr<const AnimatorController> LoadControllerFile(const std::string& file, const std::string& name,
                                                             const ClipResolver& clips, std::string& error,
                                                             const ControllerResolver& bases = {});

}  // namespace kr
