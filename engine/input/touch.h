#pragma once
// Touch: one finger on the screen as the game sees it during one frame.
//
// Screen coordinates, everywhere in the input module: pixels with the origin at the
// BOTTOM-LEFT corner of the window, +x right, +y up (the same orientation as the world's
// x and y, and as UI layout). SDL reports top-left with y down; the conversion is done once,
// on the way in. ScreenToTopLeft/TopLeftToScreen convert for code that wants the other
// convention (e.g. image rows).
#include <cstdint>

#include "engine/math/types.h"

namespace kr {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it lifted this frame
    Canceled,    // the system took it away (focus lost, app sent to the background)
};

const char* ToString(TouchPhase p);

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Where the finger is now, in screen pixels (bottom-left origin).
    Vec2 position{0, 0};
    // Movement since the last frame in pixels; zero on Began.
    Vec2 deltaPosition{0, 0};
    // Where it first went down.
    Vec2 startPosition{0, 0};
};

// The finger id the left mouse button uses when it plays the part of a finger.
inline constexpr int64_t kMouseFingerId = -1;

// Between bottom-left (ours) and top-left (SDL, images) origins for a screen of this height.
inline Vec2 ScreenToTopLeft(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }
inline Vec2 TopLeftToScreen(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

}  // namespace kr
