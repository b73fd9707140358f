#pragma once
// Driving the screens from the command line: --press NAME@FRAME presses and the --career run.
// Made after the engine starts and kept until the run ends; the exit code says whether
// every press found its button and the career ran to its end.
#include <memory>

#include "app/app_options.h"

namespace KVL7 {
class CareerRun;
class ScheduledPresses;
}  // namespace KVL7

namespace kr::app {

class ScreenDriving {
public:
    explicit ScreenDriving(const AppOptions& options);
    ~ScreenDriving();
    ScreenDriving(const ScreenDriving&) = delete;
    ScreenDriving& operator=(const ScreenDriving&) = delete;

    // False (with the reason printed) when a --press or --career value cannot be used.
    bool ok() const { return mOk; }
    // Starts the career run when one was asked for; false when none was.
    bool BeginCareer();
    // 0, or 1 when a press found no button or the career stopped short.
    int exitCode() const;

private:
    bool mOk = true;
    std::unique_ptr<KVL7::ScheduledPresses> mPresses;
    std::unique_ptr<KVL7::CareerRun> mCareer;
};

}  // namespace kr::app
