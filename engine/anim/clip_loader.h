#pragma once
// Clip files: assets/anim/clips/<Name>.clip.json
//
//   {
//     "length": 1.0, "loop": true,
//     "curves": [
//       {"bone": "Hips/Spine", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 0.5, "quat": [0, 0, 0, 1]}],
//        "position": [{"t": 0, "pos": [0, 1, 0]}]}
//     ],
//     "events": [{"time": 0.3, "name": "HitBegin", "string": "Attack1", "float": 0, "int": 0}]
//   }
//
// "euler" keys are degrees applied Z, X, Y; "length" defaults to the last key's time.
#include <memory>
#include <string>

#include "engine/anim/anim_clip.h"
#include "engine/anim/anim_json.h"

namespace kr {

// Throws animjson::AnimDataError naming the JSON path.
AnimClip ParseClip(const animjson::Json& root, const std::string& name, const std::string& file);

// Loads a clip file; on failure returns null and sets error to "<file>: <path>: <problem>".
std::shared_ptr<const AnimClip> LoadClipFile(const std::string& file, const std::string& name, std::string& error);

}  // namespace kr
