#pragma once
// Problems of a UI template (a duplicate widget name, a button that is no action, a press
// motion naming a missing button), each logged once per process with the template name and
// the widget path, so a screen shown many times does not flood the log. The screen keeps
// working: the first widget of a name wins, the rest are ignored.
#include <string>

namespace kr {

class GameObject;

class TemplateReport {
public:
    // Logs "UI template <name>: <path>: <problem>" unless that exact line was logged before.
    // Returns true when it was logged now.
    static bool Problem(const std::string& templateName, const std::string& widgetPath, const std::string& problem);
    // The path of g from root, root's name first ("PageHome/PartTop/btnCoin").
    static std::string PathOf(const GameObject* g, const GameObject* root);
    // Forgets what was logged (tests).
    static void Reset();
};

}  // namespace kr
