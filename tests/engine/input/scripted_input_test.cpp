// Scripted touches: what headless race tests and bots play instead of a real finger.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace kr {
namespace {

// What one frame should show for the first touch. With a count of 0 the other fields are not
// compared.
struct Expect {
    int count;
    TouchPhase phase;
    Vec2 pos;
    Vec2 delta;
};

// Plays one script frame per BeginFrame and checks the touch at index 0. The script must already
// be set on the input. A failed count leaves this helper at once, as the touch can't be compared,
// but the calling test goes on.
void PlayAndCheck(InputState& input, const std::vector<Expect>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        input.BeginFrame();
        ASSERT_EQ(input.touchCount(), frames[i].count);
        if (frames[i].count == 0) continue;
        const Touch& t = input.GetTouch(0);
        // Compares names instead of enum values, so a failure prints the phase in words.
        EXPECT_STREQ(ToString(t.phase), ToString(frames[i].phase));
        EXPECT_EQ(t.position, frames[i].pos);
        EXPECT_EQ(t.deltaPosition, frames[i].delta);
        input.EndFrame();
    }
}

TEST(InputScript, DragHoldReleaseProducesTheExpectedFrames) {
    InputState input;
    auto script = std::make_shared<ScriptedInput>();
    script->Press({100, 200}).Drag({200, 160}, 4).Hold(2).Release().Wait(1);
    // Press 1, drag 4, hold 2, release 1 and wait 1 make 9 frames.
    EXPECT_EQ(script->length(), 9);
    input.SetScript(script);
    // The drag splits its way into equal steps: (100,-40) over 4 frames is (25,-10) each. The
    // first step comes in the frame after the press, and the last lands exactly on the target.
    PlayAndCheck(input, {
                            {1, TouchPhase::Began, {100, 200}, {0, 0}},
                            {1, TouchPhase::Moved, {125, 190}, {25, -10}},
                            {1, TouchPhase::Moved, {150, 180}, {25, -10}},
                            {1, TouchPhase::Moved, {175, 170}, {25, -10}},
                            {1, TouchPhase::Moved, {200, 160}, {25, -10}},
                            {1, TouchPhase::Stationary, {200, 160}, {0, 0}},
                            {1, TouchPhase::Stationary, {200, 160}, {0, 0}},
                            {1, TouchPhase::Ended, {200, 160}, {0, 0}},
                            {0, TouchPhase::Ended, {}, {}},
                        });
    EXPECT_TRUE(script->finished());
    // A finished script is silent.
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputScript, TapAndFocusLossAndBackKey) {
    InputState input;
    auto script = std::make_shared<ScriptedInput>();
    // A tap takes two frames, one to land and one to lift. Losing focus needs no release after it,
    // because it ends the touch as canceled.
    script->Tap({10, 10}).Press({50, 50}).Hold(1).LoseFocus().KeyPress(KeyCode::Escape).Wait(1);
    input.SetScript(script);
    PlayAndCheck(input, {
                            {1, TouchPhase::Began, {10, 10}, {0, 0}},
                            {1, TouchPhase::Ended, {10, 10}, {0, 0}},
                            {1, TouchPhase::Began, {50, 50}, {0, 0}},
                            {1, TouchPhase::Stationary, {50, 50}, {0, 0}},
                            {1, TouchPhase::Canceled, {50, 50}, {0, 0}},
                        });
    input.BeginFrame();  // the key frame
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.backPressed());
    input.EndFrame();
    // This plays the waiting frame: the key press must not last into it.
    input.BeginFrame();
    EXPECT_FALSE(input.backPressed());
}

TEST(InputScript, ParallelFingersKeepTheirOwnPhases) {
    InputState input;
    auto script = std::make_shared<ScriptedInput>();
    using K = ScriptedInput::Kind;
    // At places an event on a given frame, counted from 0, so the two fingers overlap, which the
    // chained calls of the other tests don't do.
    script->At(0, {K::FingerDown, 1, {0, 0}})
        .At(1, {K::FingerDown, 2, {500, 0}})
        .At(2, {K::FingerMove, 2, {520, 0}})
        .At(3, {K::FingerUp, 1, {0, 0}});
    input.SetScript(script);
    input.BeginFrame();
    // The second call plays frame 1: finger 1 has been down for a frame while finger 2 has just
    // landed.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(20, 0));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    // A lifted finger is listed for one more frame as ended. Now it is gone, and finger 2 moves up
    // to index 0.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

// The script alone feeds the shared input here, with no SDL event involved.
TEST(InputScript, DrivesTheGameWideInput) {
    Input::Reset();
    auto script = std::make_shared<ScriptedInput>();
    script->Press({1, 2}).Drag({11, 2}, 1);
    Input::SetScript(script);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::EndFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
    Input::EndFrame();
    // Reset must also let go of the script, or it would keep feeding touches into later tests.
    Input::Reset();
    EXPECT_EQ(Input::state().script(), nullptr);
}

}  // namespace
}  // namespace kr
