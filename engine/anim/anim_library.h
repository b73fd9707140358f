#pragma once
// AnimLibrary: controllers and clips by name, loaded once and shared by every animator.
//
//   controller "DemoFigure" -> <root>/DemoFigure.controller.json
//   clip "DemoFigure_Walk"  -> <root>/clips/DemoFigure_Walk.clip.json
//
// The root is assets/anim of the build unless changed (tests point it at their own files).
// Names come from asset files, so a name that would leave the root is refused.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace kr {

class AnimLibrary {
public:
    static AnimLibrary& Get();

    void SetRoot(std::string dir);
    const std::string& root() const { return root_; }
    // Forgets cached assets (after files changed, or between tests).
    void Clear();

    // Null on failure, with error "<file>: <json path>: <problem>". Failures are not cached.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& name, std::string& error);
    std::shared_ptr<const AnimClip> LoadClip(const std::string& name, std::string& error);

    std::string ControllerPath(const std::string& name) const;
    std::string ClipPath(const std::string& name) const;

    // Letters, digits, '_', '-', '.', and '/' between parts; no "..", no leading '/'.
    static bool IsSafeName(const std::string& name);

private:
    AnimLibrary();
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const AnimClip>> clips_;
    std::vector<std::string> loading_;  // controllers being loaded, against "extends" cycles
};

}  // namespace kr
