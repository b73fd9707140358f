#pragma once
// QuickRace: a race without the home screens around it. A tap starts the race; when the race
// ends its LevelResult is printed (one JSON line on stdout, and the log); a tap then restarts
// it, or, with quitWhenDone, the game quits (headless races).
//
//   QuickRace::Begin(7, /*autoplay=*/true, /*quitWhenDone=*/true);   // loads "SceneTest"
#include <functional>
#include <string>
#include "engine/core/component.h"

namespace kr {

class LevelResult;

class QuickRace final : public Component {
    KR_COMPONENT(QuickRace)
public:
    QuickRace() = default;
    QuickRace(const QuickRace& o) : Component(o), autoplay(o.autoplay), quitWhenDone(o.quitWhenDone) {}

    bool autoplay = false;
    bool quitWhenDone = false;

    // Sets the level (progression index, wrapping after the twentieth), then loads the race
    // scene; every load of it gets a QuickRace (and an autopilot when asked).
    // weaponIndex >= 0 puts that catalogue weapon in the user's hands instead of the saved one.
    static bool Begin(int levelIndex, bool autoplay, bool quitWhenDone, int weaponIndex = -1);
    // Later loads of the race scene are left alone again, with the saved weapon.
    static void End();
    // A race has ended and its result was printed.
    static bool Finished();
    // The last printed result line (empty before).
    static const std::string& LastResultJson();
    // Where result lines go; stdout by default.
    static void SetPrinter(std::function<void(const std::string&)> printer);

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

private:
    bool mReported = false;
    bool mStarted = false;
};

}  // namespace kr
