#pragma once
// CareerRun: plays levels one after another through the real screens, as a player would:
// the home page's start button, the autopilot riding the race, then the result screens'
// own buttons (Continue on a win; on a loss the revenge video once when one is ready, else
// Continue once the failed layer offers it). With the powers for a challenge run it enters
// one from the home page and rides its steps, reviving for free while chances last, then
// collects the run's diamonds. After each race, when the race scene loads again, it prints
// one JSON line with the race's result and the wallet, level index and challenge run read
// back from the preference store:
//
//   {"result": {...}, "coins": 120, "diamonds": 0, "powers": 1, "levelIndex": 1,
//    "challenge": {"state": 0, "index": 0, "chances": 0}}
//
// and quits the game after the last race. With spending on, the wallet is spent before the
// line is printed (career_spend.h), and the line also tells the current weapon and motor,
// their levels and how many of each are owned. A race whose screens stop leading anywhere
// (nothing to press for a minute of play) is an error line and ends the run as failed.
#include <functional>
#include <string>

#include "engine/core/engine_system.h"

namespace kr {
class LevelResult;
}

namespace KVL7 {

class CareerRun final : public kr::EngineSystem {
public:
    using Printer = std::function<void(const std::string&)>;
    // Frames without anything to press before a race counts as stuck.
    static constexpr int STUCK_FRAMES = 60 * 60;
    // Frames between two presses, so a screen can answer the first.
    static constexpr int PRESS_GAP = 10;

    // races >= 1; lines go to stdout unless a printer is given.
    explicit CareerRun(int races, Printer printer = {});
    ~CareerRun() override;

    // Spend the wallet after each race as a player would.
    void SetSpending(bool spend) { mSpend = spend; }

    // Loads the race scene; the run goes on frame by frame from here.
    void Begin();

    int order() const override { return 210; }
    void OnFrameBegin() override;

    int racesPrinted() const { return mPrinted; }
    int racesWanted() const { return mRaces; }
    bool failed() const { return mFailed; }
    // The line printed for a race whose result is resultJson, with the store as it is now.
    static std::string Line(const std::string& resultJson);

private:
    void OnSceneLoaded();
    bool PressIfReady(const char* button);
    // The challenge's buttons, when one of them is the player's next press.
    bool PressChallenge();

    int mRaces;
    Printer mPrinter;
    bool mSpend = false;
    int mPrinted = 0;
    bool mFailed = false;
    bool mRaceEnded = false;   // a result since the last scene load
    bool mRevenged = false;    // a revenge video was taken this race
    std::string mResultJson;
    const kr::LevelResult* mSeen = nullptr;
    bool mHadResult = false;
    int mGap = 0;
    int mIdleFrames = 0;
};

}  // namespace KVL7
