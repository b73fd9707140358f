#pragma once
// What the browser page (and its test) can read of the running game, as one JSON object:
//
//   {"scene": "SceneTest", "screen": "PageHome", "shown": ["PageHome"], "state": "IDLE",
//    "x": 0.0, "z": 0.0, "coins": 120, "level": 1, "result": false, "fps": 58.8}
//
// "shown" are the screens shown, bottom first (pages, then layers, pop-ups and toasts, each
// in the order they opened) and "screen" the topmost of them (empty while none is shown), "state" the user's racer state and "x"/"z" its position
// (null outside a race scene), "result" whether the race has ended, "fps" the frames drawn
// in the last whole second. The page calls the exported kr_web_state() to get it.
//
// kr_web_button(name) says where a finger would press the button of that name on the
// topmost screen that shows it, as fractions of the screen from its top-left corner:
//
//   {"found": true, "ready": true, "x": 0.5, "y": 0.82}      or      {"found": false}
#include <string>

namespace kr::app {

class WebState {
public:
    // Counts a drawn frame for "fps"; now is seconds on the page's clock.
    static void FrameDrawn(double now);
    static std::string Json();
    static std::string ButtonJson(const std::string& name);
};

}  // namespace kr::app
