#pragma once
// DebugLines: coloured segments in world space, for seeing what the game is thinking while
// it runs (an AI rider's target, the box it probes). Queue them from any update:
//   DebugLines::Line(rider, target, Color(1, 0, 0, 1));        // this frame only
//   DebugLines::Line(a, b, Color(0, 1, 0, 1), 2.0f);           // for two seconds of game time
// Every camera that draws to the screen draws them as GL lines (two pixels wide at 720
// lines, wider on taller screens) right after its opaque meshes and the sky, depth-tested,
// so a line behind a truck is hidden by it. They are neither lit nor fogged, and alpha is
// ignored. Lines lying on a surface are pulled a hundredth of their distance towards
// the camera so that the surface does not swallow them.
//
// Once a frame is drawn, every line whose time is up is dropped: a line without a duration
// lives for exactly one drawn frame. Headless runs draw nothing but drop them the same way.
// Nothing is drawn or checked before the first line is queued.
#include <cstddef>
#include <vector>

#include "engine/math/types.h"

namespace kr {

struct DebugLine {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    Color color{1, 1, 1, 1};
    float remaining = 0.0f;  // game seconds left after the next drawn frame
};

class DebugLines {
public:
    // Queues a segment; a duration <= 0 shows it in the next drawn frame only.
    static void Line(const Vec3& from, const Vec3& to, const Color& color, float duration = 0.0f);
    static const std::vector<DebugLine>& queued();
    static void Clear();

    // After a frame is drawn: the lines age by the frame's game time and those whose time is
    // up go. The renderer calls it; tests may too.
    static void Expire(float elapsedSeconds);

    // A queue that nobody drains (no renderer running) stops growing here, with a warning.
    static constexpr size_t kMaxLines = 1u << 16;
};

}  // namespace kr
