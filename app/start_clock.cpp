#include "app/start_clock.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/screens/page_home.h"

namespace kr::app {

double SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot; the command name
    // (field 2) is in parentheses and may hold spaces, so fields are counted after it.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - static_cast<double>(startTicks) / ticks;
}

StartClock::StartClock(const AppOptions& options)
    : mBench(options.bench == "start"),
      // Only a run that starts as a player's does heads for the home page; the search for it
      // walks the scene, so other runs never make it.
      mDone(!mBench && (options.level >= 0 || options.career > 0 || !options.scene.empty())) {}

bool StartClock::AfterFrame(const char* mode) {
    ++mFrames;
    if (mDone) return false;
    if (!GameObject::FindObjectOfType<KVL7::PageHome>()) {
        if (mFrames < kGiveUpFrames) return false;
        mDone = true;
        if (!mBench) return false;
        Log::Error("start: no home page in {} frames", mFrames);
        mFailed = true;
        return true;
    }
    mDone = true;
    const double seconds = SecondsSinceProcessStart();
    Log::Info("home page: first frame {:.3f} s after the process started (frame {}, {})", seconds, mFrames, mode);
    if (!mBench) return false;
    std::printf("start: the home page's first frame %.3f s after the process started (frame %d, %s)\n", seconds,
                mFrames, mode);
    return true;
}

}  // namespace kr::app
