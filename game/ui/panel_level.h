#pragma once
// The level of a view (which container it lives in and how the view stack records it) and
// the identities views carry on the stack. The numbers are fixed: "page.bin" stores them.
#include <cstdint>

namespace kr {

enum class PanelLevel : int32_t {
    PAGE = 0,   // full-screen page; opens a new stack entry
    LAYER = 1,  // panel over the current page; added to the top entry
    POP = 2,    // transient pop-up; only remembered as the current pop
    TOAST = 3,  // transient message; handled like POP
};

// Several views may share one identity; the stack compares views by identity only.
enum class UIViewComponent : int32_t {
    ROOT = 0,
    GARAGE = 1,
    FASTCAR = 2,
    CARVIEW = 3,
    CARAUTO = 4,
    LEVEL = 5,
    FASTLEVEL = 6,
    EXAM = 7,
    BEYONG = 8,
    STROE = 9,
    SETTING = 10,
    HELP = 11,
    ABOUT = 12,
    ONLINE = 13,
    SEARCHING = 14,
    MATCHING = 15,
    LUCKY = 16,
    FREEN20 = 17,
    RACE = 18,
    ENTRANCE = 19,
    PAUSE = 20,
    CAMERA = 21,
    CONTROL = 22,
    RESULT = 23,
    ONRESULT = 24,
    ONFINISH = 25,
    GRADEUP = 26,
    COMMON = 27,
    REWARD = 28,
    RATE = 29,
    TOAST_COIN = 30,
    TOAST_DIAMOND = 31,
    RACEROOM = 32,
    _MAX = 33,  // "none"
};

constexpr int32_t ToIndex(UIViewComponent c) { return static_cast<int32_t>(c); }

}  // namespace kr
