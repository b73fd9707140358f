#pragma once
// ScheduledPresses: button presses by frame, as the command line's --press NAME@FRAME asks
// (the run's first frame is 1). At its frame each press goes to the topmost shown view that
// has a button of that name (button_press.h); a name no shown view has is one error line
// and counts as a failure, which the run reports when it ends.
//
//   ScheduledPresses presses(*ScheduledPresses::ParseAll({"btnStartGame@30"}, error));
//   Engine::AddSystem(&presses);   ...   return presses.failures() ? 1 : 0;
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace KVL7 {

class ScheduledPresses final : public kr::EngineSystem {
public:
    struct Press {
        std::string name;
        int frame = 0;
    };

    // "btnStartGame@30" -> {btnStartGame, 30}; null with the reason in error otherwise.
    static std::optional<Press> Parse(const std::string& arg, std::string& error);
    static std::optional<std::vector<Press>> ParseAll(const std::vector<std::string>& specs, std::string& error);

    explicit ScheduledPresses(std::vector<Press> presses);

    // After the UI has laid out and read the pointer for the frame.
    int order() const override { return 200; }
    void OnFrameBegin() override;

    int failures() const { return mFailures; }
    int frame() const { return mFrame; }

private:
    std::vector<Press> mPresses;
    int mFrame = 0;
    int mFailures = 0;
};

}  // namespace KVL7
