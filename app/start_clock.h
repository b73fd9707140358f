#pragma once
// How long the game takes from the process start to the first frame that shows the home
// page. Both frame loops call AfterFrame once a frame has been drawn; the time goes to the
// log once, and --bench start prints it and ends the run there.
#include "app/app_options.h"

namespace kr::app {

class StartClock {
public:
    explicit StartClock(const AppOptions& options);
    // True when the run should end now (--bench start, once the home page is drawn, or
    // when it has not come after kGiveUpFrames frames).
    bool AfterFrame(const char* mode);
    // --bench start ended without the home page.
    bool failed() const { return mFailed; }

    static constexpr int kGiveUpFrames = 900;

private:
    bool mBench;
    bool mDone;
    bool mFailed = false;
    int mFrames = 0;
};

// Seconds since the process started, from the kernel's record of its start (1/100 s steps).
double SecondsSinceProcessStart();

}  // namespace kr::app
