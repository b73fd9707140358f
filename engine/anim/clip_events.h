#pragma once
// Which clip events playback passes in one step.
//
// Running clip time is unwrapped (a looping clip at its third pass runs from 2*length to
// 3*length), and a step covers [from, to): each event fires once per pass over its time,
// so a step that jumps over an event, or over several loops, still fires it (once per loop
// passed). A non-looping clip fires its end events when playback reaches the end.
#include <cmath>

#include "engine/anim/anim_clip.h"

namespace kr {

// Caps the passes one step can fire for one event, against runaway time steps.
inline constexpr int kMaxEventPassesPerStep = 64;

template <typename Fn>
void ForEachEventPassed(const AnimClip& clip, float from, float to, bool loop, Fn&& fn) {
    if (clip.events.empty() || to == from) return;
    if (to < from) std::swap(from, to);  // played backwards: same window
    const float len = clip.timingLength();
    for (const AnimEvent& e : clip.events) {
        if (loop) {
            float k = std::ceil((from - e.time) / len);
            for (int n = 0; n < kMaxEventPassesPerStep; ++n, k += 1.0f) {
                float at = e.time + k * len;
                if (at < from) continue;  // rounding of the ceil
                if (at >= to) break;
                fn(e);
            }
        } else if (e.time < len) {
            if (from <= e.time && e.time < to) fn(e);
        } else if (from < len && to >= len) {
            fn(e);  // an event on the last frame fires as playback arrives there
        }
    }
}

}  // namespace kr
