// Touch phases as the game reads them, fed through the same SDL translation the window
// loop uses: the left mouse button and a real touch finger must behave alike.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/sdl_input.h"
#include "sdl_events.h"

namespace kr {
namespace {

// Width and height differ, so mixing up the axes changes the result.
constexpr int kW = 1000;
constexpr int kH = 500;

enum class Source { Mouse, Finger };
// Nothing stands for a frame in which no event arrives.
enum class Op { Down, Move, Up, Nothing };

// One frame of a scenario: what the user does, then what the game should read. The position is
// given in the game's coordinates, and ToSdl turns it into those of the event.
struct FrameStep {
    Op op;
    Vec2 pos;  // screen pixels, bottom-left origin
    // Expected after BeginFrame; nullopt = no touch.
    std::optional<TouchPhase> phase;
    Vec2 expectPos;
    Vec2 expectDelta;
};

// Makes the same action as a mouse or a finger event. For (130,90) the mouse gets pixel (130,410),
// because 500 - 90 = 410, and the finger gets the fractions (0.13,0.82). Mouse positions are cut
// to whole pixels, so use whole numbers to get the same result from both sources.
SDL_Event ToSdl(Source src, Op op, Vec2 p) {
    // SDL speaks top-left: the conversion under test must undo exactly this.
    const int x = static_cast<int>(p.x);
    const int y = kH - static_cast<int>(p.y);
    const float nx = p.x / kW;
    const float ny = 1.0f - p.y / kH;
    if (src == Source::Mouse) {
        switch (op) {
            case Op::Down: return test::MouseButton(true, x, y);
            case Op::Move: return test::MouseMotion(x, y, true);
            // Whatever is not a press or a move becomes a lift, so callers must leave out Nothing
            // before they call.
            default: return test::MouseButton(false, x, y);
        }
    }
    switch (op) {
        // One fixed finger id ties the press, the moves and the lift to the same touch.
        case Op::Down: return test::Finger(SDL_FINGERDOWN, 7, nx, ny);
        case Op::Move: return test::Finger(SDL_FINGERMOTION, 7, nx, ny);
        default: return test::Finger(SDL_FINGERUP, 7, nx, ny);
    }
}

// The frames run in order on one input state, and a delta is measured from the position of the
// frame before: from (130,90) to (100,300) is (-30,210). A lift can move too, as the 50 pixels in
// the Ended frame show. The last press starts a new touch, so its delta is zero and not the
// distance from the old lift.
const std::vector<FrameStep> kPressDragHoldRelease = {
    {Op::Down, {100, 100}, TouchPhase::Began, {100, 100}, {0, 0}},
    {Op::Move, {130, 90}, TouchPhase::Moved, {130, 90}, {30, -10}},
    {Op::Nothing, {}, TouchPhase::Stationary, {130, 90}, {0, 0}},
    // A motion event that lands where the finger already is is not a move.
    {Op::Move, {130, 90}, TouchPhase::Stationary, {130, 90}, {0, 0}},
    {Op::Move, {100, 300}, TouchPhase::Moved, {100, 300}, {-30, 210}},
    {Op::Up, {150, 300}, TouchPhase::Ended, {150, 300}, {50, 0}},
    {Op::Nothing, {}, std::nullopt, {}, {}},
    {Op::Down, {400, 250}, TouchPhase::Began, {400, 250}, {0, 0}},
};

// The parameter picks the event source, so both sources face the same expectations.
class InputPhaseTest : public ::testing::TestWithParam<Source> {};

TEST_P(InputPhaseTest, PressDragHoldReleaseGivesPhasesPositionsAndDeltas) {
    InputState input;
    input.SetScreenSize(kW, kH);
    for (size_t i = 0; i < kPressDragHoldRelease.size(); ++i) {
        const FrameStep& step = kPressDragHoldRelease[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        if (step.op != Op::Nothing) TranslateSdlEvent(ToSdl(GetParam(), step.op, step.pos), input);
        input.BeginFrame();
        // An empty phase means that the touch must be gone, not just ended.
        if (!step.phase) {
            EXPECT_EQ(input.touchCount(), 0);
        } else {
            ASSERT_EQ(input.touchCount(), 1);
            const Touch& t = input.GetTouch(0);
            EXPECT_STREQ(ToString(t.phase), ToString(*step.phase));
            // The tolerance covers finger positions, which go through fractions of the screen and
            // back.
            EXPECT_NEAR(t.position.x, step.expectPos.x, 1e-3);
            EXPECT_NEAR(t.position.y, step.expectPos.y, 1e-3);
            EXPECT_NEAR(t.deltaPosition.x, step.expectDelta.x, 1e-3);
            EXPECT_NEAR(t.deltaPosition.y, step.expectDelta.y, 1e-3);
        }
        input.EndFrame();
    }
}

// A touch shows one phase at a time, so the two events are spread over two frames and the lift
// waits for the second. Keys differ: they report down and up in the same frame.
TEST_P(InputPhaseTest, PressAndReleaseInOneFrameStillShowsBeganThenEnded) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Down, {200, 200}), input);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Up, {200, 200}), input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_P(InputPhaseTest, SeveralMovesInOneFrameAddUpToOneDelta) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Down, {100, 100}), input);
    input.BeginFrame();
    // The finger goes forward to 150 and back to 140. The delta is the net way from the last
    // frame, 140 - 100 = 40, not the 60 pixels travelled.
    for (float x : {110.0f, 150.0f, 140.0f}) TranslateSdlEvent(ToSdl(GetParam(), Op::Move, {x, 120}), input);
    input.BeginFrame();
    const Touch& t = input.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_NEAR(t.position.x, 140.0f, 1e-3);
    EXPECT_NEAR(t.deltaPosition.x, 40.0f, 1e-3);
    EXPECT_NEAR(t.deltaPosition.y, 20.0f, 1e-3);
    // The start stays where the finger landed, whatever the later moves.
    EXPECT_NEAR(t.startPosition.x, 100.0f, 1e-3);
}

TEST_P(InputPhaseTest, FocusLostCancelsTheTouch) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Down, {100, 100}), input);
    input.BeginFrame();
    // A second frame without events lets the touch settle, so the cancel below hits a resting
    // finger and not a fresh press.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    TranslateSdlEvent(test::Window(SDL_WINDOWEVENT_FOCUS_LOST), input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // For the pointer a cancel counts as a lift, so whatever tracks a press there sees it end.
    EXPECT_TRUE(input.pointer().up);
    EXPECT_FALSE(input.pointer().pressed);
    // The lift that arrives later belongs to a finger already gone.
    TranslateSdlEvent(ToSdl(GetParam(), Op::Up, {100, 100}), input);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// The mouse motion here even reports the left button as held. Without a press event before it,
// that must not start a touch, and the stray lift must not produce an ended one.
TEST_P(InputPhaseTest, MovesWithoutAPressAreIgnored) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Move, {300, 300}), input);
    TranslateSdlEvent(ToSdl(GetParam(), Op::Up, {300, 300}), input);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, InputPhaseTest, ::testing::Values(Source::Mouse, Source::Finger),
                         [](const auto& info) { return info.param == Source::Mouse ? "Mouse" : "Finger"; });

// SDL can report one touch a second time as a mouse press. The mouse event is marked by its device
// id and must be dropped, so the finger keeps its own id.
TEST(InputSdl, MouseEventsMadeFromTouchesAreNotASecondFinger) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(test::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), input);
    TranslateSdlEvent(test::MouseButton(true, 500, 250, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
}

// The other direction: a touch marked as coming from the mouse is dropped and the mouse press
// stays.
TEST(InputSdl, TouchesMadeFromTheMouseAreNotASecondFinger) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(test::MouseButton(true, 500, 250), input);
    TranslateSdlEvent(test::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, kMouseFingerId);
}

TEST(InputSdl, OnlyTheLeftButtonIsAFinger) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(test::MouseButton(true, 10, 10, SDL_BUTTON_RIGHT), input);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputSdl, CoordinatesAreBottomLeftAndFollowResizes) {
    InputState input;
    input.SetScreenSize(1280, 720);
    TranslateSdlEvent(test::MouseButton(true, 10, 20), input);
    TranslateSdlEvent(test::Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // The mouse gives y = 720 - 20 = 700. The finger gives x = 0.25 * 1280 = 320 and y = (1 -
    // 0.75) * 720 = 180.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(10, 700));
    EXPECT_EQ(input.GetTouch(1).position, Vec2(320, 180));
    EXPECT_EQ(ScreenToTopLeft(input.GetTouch(0).position, 720), Vec2(10, 20));
    EXPECT_EQ(TopLeftToScreen(ScreenToTopLeft(Vec2(3, 4), 720), 720), Vec2(3, 4));

    // After the resize fractions count against the new size: half of 640 by 360 is (320,180). With
    // the old size the same event would land on (640,360).
    TranslateSdlEvent(test::Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360), input);
    TranslateSdlEvent(test::Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), input);
    input.BeginFrame();
    EXPECT_EQ(input.screenSize(), Vec2i(640, 360));
    EXPECT_EQ(input.GetTouch(1).position, Vec2(320, 180));
}

// Touches are listed in the order they landed, not by id: finger 50 stays ahead of finger 2. Code
// that follows index 0 therefore keeps its finger while others come and go.
TEST(InputSdl, TheFirstTouchStaysFirstUntilItLifts) {
    InputState input;
    input.SetScreenSize(kW, kH);
    TranslateSdlEvent(test::Finger(SDL_FINGERDOWN, 50, 0.1f, 0.5f), input);
    input.BeginFrame();
    TranslateSdlEvent(test::Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f), input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 50);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    TranslateSdlEvent(test::Finger(SDL_FINGERUP, 50, 0.1f, 0.5f), input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch leaves the list one frame after its lift, and finger 2 takes index 0 without
    // starting a new press.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    // Out of range reads as no finger rather than garbage.
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);
}

}  // namespace
}  // namespace kr
