#pragma once
// RaceBackKey: the back key (Esc) during a race. The view stack routes the key to the top
// page, and a race has none (the home page hid itself to start it), so the race's own
// answer lives here: back while racing opens the pause layer, back on the pause layer
// resumes. Forced tutorials block it as they block the stack.
#include "engine/core/component.h"

namespace KVL7 {

class RaceBackKey final : public kr::Component {
    KR_COMPONENT(RaceBackKey)

public:
    void LateUpdate() override;
    // What the key does now; false when it does nothing (not racing, a page is open).
    static bool Back();
};

}  // namespace KVL7
