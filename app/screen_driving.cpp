/*
 * Turns the --press and --career options into engine systems, which the engine's frames then run,
 * and sums up their results as an exit code. This object owns both systems while the engine is
 * only given raw pointers, so they are taken out of it before they are freed.
 */
#include "app/screen_driving.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "game/screens/career_run.h"
#include "game/screens/scheduled_presses.h"

namespace kr::app {

ScreenDriving::ScreenDriving(const AppOptions& options) {
    if (!options.presses.empty()) {
        std::string error;
        auto presses = KVL7::ScheduledPresses::ParseAll(options.presses, error);
        if (!presses) {
            std::fprintf(stderr, "kickrider: --press %s\n", error.c_str());
            mOk = false;
            return;
        }
        mPresses = std::make_unique<KVL7::ScheduledPresses>(std::move(*presses));
        Engine::AddSystem(mPresses.get());
    }
    if (options.career > 0) {
        mCareer = std::make_unique<KVL7::CareerRun>(options.career);
        mCareer->SetSpending(options.careerSpend);
        Engine::AddSystem(mCareer.get());
    }
}

ScreenDriving::~ScreenDriving() {
    // The headless mode's early exits shut the engine down while this object still lives, and then
    // there is nothing to remove from.
    if (!Engine::initialised()) return;
    if (mPresses) Engine::RemoveSystem(mPresses.get());
    if (mCareer) Engine::RemoveSystem(mCareer.get());
}

bool ScreenDriving::BeginCareer() {
    if (!mCareer) return false;
    mCareer->Begin();
    return true;
}

int ScreenDriving::exitCode() const {
    if (mPresses && mPresses->failures() > 0) return 1;
    // Fewer races than asked for counts as a failure, so quitting a career of 5 after 3 gives 1.
    if (mCareer && (mCareer->failed() || mCareer->racesPrinted() < mCareer->racesWanted())) return 1;
    return 0;
}

}  // namespace kr::app
