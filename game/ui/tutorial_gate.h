#pragma once
// TutorialGate: what the UI framework asks of the tutorial manager, which sits above it.
// The tutorial module installs its answers at start-up, and again after an engine restart
// (a shutdown uninstalls them); until then no tutorial is running and closing auto-closing
// tutorials does nothing.
#include <functional>

namespace kr {

class TutorialGate {
public:
    struct Hooks {
        std::function<bool()> hasTutorialForce;       // a forced step is showing or counting down
        std::function<bool()> isTeachNow;             // the tutorial manager is teaching
        std::function<void(bool)> closeTutorialAuto;  // close auto-closing tutorials
    };
    static void Install(Hooks hooks);
    static void Uninstall();

    static bool HasTutorialForce();
    static bool IsTeachNow();
    static void CloseTutorialAuto(bool fromTouch);
};

}  // namespace kr
