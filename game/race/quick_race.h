#pragma once
// QuickRace: a race without the home page before it. The race starts at once (with the
// autopilot riding, at its start tap); when the race ends its LevelResult is printed (one
// JSON line on stdout, and the log) and, with quitWhenDone, the game quits (headless races).
// Otherwise the race scene's screens lead on from the result, and later loads of the scene
// are left to them.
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
    QuickRace(const QuickRace& o)
        : Component(o), autoplay(o.autoplay), quitWhenDone(o.quitWhenDone), startAtOnce(o.startAtOnce) {}

    bool autoplay = false;
    bool quitWhenDone = false;
    // Start without waiting for a tap.
    bool startAtOnce = false;

    // Makes the level (progression index, wrapping after the twentieth) the current one, then
    // loads the race scene. With quitWhenDone every load of it gets a QuickRace (and an
    // autopilot when asked); otherwise only the first.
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
