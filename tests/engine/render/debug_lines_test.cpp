// Debug lines without a display: how long a queued line lives under the frame loop (drawn
// frames, game time, pause) and the cap on a queue nobody drains.
#include <gtest/gtest.h>

#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/debug_lines.h"
#include "engine/render/renderer.h"

namespace kr {
namespace {

class DebugLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Renderer::SetBackend(nullptr);  // the null one
        Renderer::AttachToEngine();
        DebugLines::Clear();
    }
    void TearDown() override {
        DebugLines::Clear();
        Time::setTimeScale(1.0f);
        Engine::Shutdown();
    }
    // Frames drawn while a line queued before the first one was still queued.
    static int FramesAlive(float frameSeconds, int limit = 50) {
        int frames = 0;
        while (!DebugLines::queued().empty() && frames < limit) {
            Engine::Frame(frameSeconds);
            ++frames;
        }
        return frames;
    }
};

TEST_F(DebugLinesTest, QueuedLineKeepsItsEndsAndColour) {
    DebugLines::Line({1, 2, 3}, {4, 5, 6}, Color(0.25f, 0.5f, 1, 1), 1.5f);
    ASSERT_EQ(DebugLines::queued().size(), 1u);
    const DebugLine& l = DebugLines::queued()[0];
    EXPECT_EQ(l.from, Vec3(1, 2, 3));
    EXPECT_EQ(l.to, Vec3(4, 5, 6));
    EXPECT_EQ(l.color, Color(0.25f, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(l.remaining, 1.5f);
}

struct LifeCase {
    float duration;
    float frameSeconds;
    int frames;  // drawn frames that show the line
};

class DebugLineLifeTest : public DebugLinesTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(DebugLineLifeTest, LivesForItsDurationInDrawnFrames) {
    const LifeCase c = GetParam();
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1), c.duration);
    EXPECT_EQ(FramesAlive(c.frameSeconds), c.frames);
}

// Frame times that are exact in binary, so no case sits on a rounding edge.
INSTANTIATE_TEST_SUITE_P(Durations, DebugLineLifeTest,
                         ::testing::Values(LifeCase{0.0f, 0.25f, 1},     // this frame only
                                           LifeCase{-1.0f, 0.25f, 1},    // a negative one too
                                           LifeCase{0.1f, 0.25f, 1},     // shorter than a frame
                                           LifeCase{0.5f, 0.25f, 2},     // exactly two frames
                                           LifeCase{0.6f, 0.25f, 3},     // part of a third
                                           LifeCase{1.0f, 0.125f, 8}));  // at a higher frame rate

TEST_F(DebugLinesTest, LinesOfDifferentDurationsLeaveOneByOne) {
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    DebugLines::Line({0, 0, 0}, {0, 1, 0}, Color(0, 1, 0, 1), 0.5f);
    DebugLines::Line({0, 0, 0}, {0, 0, 1}, Color(0, 0, 1, 1), 1.0f);
    const size_t expected[] = {2, 1, 1, 0};
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE(frame);
        Engine::Frame(0.25f);
        ASSERT_EQ(DebugLines::queued().size(), expected[frame]);
    }
}

TEST_F(DebugLinesTest, PauseHoldsTimedLinesButNotOneFrameLines) {
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    DebugLines::Line({0, 0, 0}, {0, 1, 0}, Color(0, 1, 0, 1), 0.5f);
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Engine::Frame(0.25f);
    ASSERT_EQ(DebugLines::queued().size(), 1u);
    EXPECT_EQ(DebugLines::queued()[0].color, Color(0, 1, 0, 1));
    Time::setTimeScale(1.0f);
    EXPECT_EQ(FramesAlive(0.25f), 2);
}

TEST_F(DebugLinesTest, LinesQueuedDuringAFrameShowInThatFrame) {
    // Without a line the queue stays empty frame after frame; a line queued between frames
    // is drawn by the next one and then gone.
    for (int i = 0; i < 3; ++i) Engine::Frame(0.25f);
    EXPECT_TRUE(DebugLines::queued().empty());
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    EXPECT_EQ(DebugLines::queued().size(), 1u);
    Engine::Frame(0.25f);
    EXPECT_TRUE(DebugLines::queued().empty());
}

TEST_F(DebugLinesTest, UndrainedQueueStopsAtItsCapWithOneWarning) {
    LogCapture log;
    for (size_t i = 0; i < DebugLines::kMaxLines + 10; ++i) DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    EXPECT_EQ(DebugLines::queued().size(), DebugLines::kMaxLines);
    EXPECT_EQ(log.Count("Debug lines"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Warn), 1);
    // Drained, the queue takes lines again and would warn again when full.
    DebugLines::Expire(0.25f);
    DebugLines::Line({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    EXPECT_EQ(DebugLines::queued().size(), 1u);
}

}  // namespace
}  // namespace kr
