/*
 * Turns NAME@FRAME arguments into presses and fires them from a counter that starts at 0 and steps
 * at each OnFrameBegin. Parsing gives up at the first bad argument, while a press that finds no
 * button is logged and counted without stopping the rest.
 */
#include "game/screens/scheduled_presses.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/screens/button_press.h"

namespace KVL7 {

using namespace kr;

std::optional<ScheduledPresses::Press> ScheduledPresses::Parse(const std::string& arg, std::string& error) {
    // The last @ splits the text, so a name may hold one itself: "a@b@30" is a@b at frame 30.
    const size_t at = arg.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == arg.size()) {
        error = "\"" + arg + "\" is not NAME@FRAME";
        return std::nullopt;
    }
    Press p{arg.substr(0, at), 0};
    const char* first = arg.data() + at + 1;
    const char* last = arg.data() + arg.size();
    auto [end, ec] = std::from_chars(first, last, p.frame);
    // from_chars stops at the first non-digit, so "30x" leaves end short of last and is refused;
    // so are 0 and a number too large for int.
    if (ec != std::errc() || end != last || p.frame < 1) {
        error = "\"" + arg + "\": the frame must be a whole number from 1 on";
        return std::nullopt;
    }
    return p;
}

std::optional<std::vector<ScheduledPresses::Press>> ScheduledPresses::ParseAll(const std::vector<std::string>& specs,
                                                                              std::string& error) {
    std::vector<Press> out;
    for (const std::string& s : specs) {
        std::optional<Press> p = Parse(s, error);
        if (!p) return std::nullopt;
        out.push_back(*p);
    }
    return out;
}

ScheduledPresses::ScheduledPresses(std::vector<Press> presses) : mPresses(std::move(presses)) {}

void ScheduledPresses::OnFrameBegin() {
    ++mFrame;
    for (const Press& p : mPresses) {
        if (p.frame != mFrame) continue;
        if (ButtonPress::Press(p.name)) {
            Log::Info("--press {}@{}: pressed", p.name, p.frame);
            continue;
        }
        Log::Error("--press {}@{}: no screen shown at frame {} has a button \"{}\"", p.name, p.frame, p.frame, p.name);
        ++mFailures;
    }
}

}  // namespace KVL7
