#pragma once
// Presses screen buttons by name from outside the game (the command line, the career run),
// the way a finger does: a press and a release at the button's centre go through the UI's
// event system, so whatever is drawn on top there takes it.
#include <string>

namespace kr {
class GameObject;
}

namespace KVL7 {

class ButtonPress {
public:
    // The active button of that name on the topmost shown view that has one, from the
    // latest layout; null when no shown view has it.
    static kr::GameObject* Find(const std::string& name);
    // Find() and interactable.
    static bool IsReady(const std::string& name);
    // Presses it; false when no shown view has the button.
    static bool Press(const std::string& name);
};

}  // namespace KVL7
