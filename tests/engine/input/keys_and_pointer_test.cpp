// The back key and the primary pointer the UI reads.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "sdl_events.h"

namespace kr {
namespace {

// Runs once for each key code that should act as the back key. Both codes are read through
// KeyCode::Escape.
class InputBackKeyTest : public ::testing::TestWithParam<SDL_Keycode> {};

// Walks one key through press, hold, auto-repeat and release. Events are translated first,
// BeginFrame turns them into the flags of that frame, and EndFrame drops the one-frame flags while
// the held state lives on.
TEST_P(InputBackKeyTest, IsDownOnlyOnItsFrame) {
    InputState input;
    struct Frame {
        std::vector<SDL_Event> events;
        bool down, held, up;
    };
    const SDL_Keycode k = GetParam();
    // An empty event list is a frame in which nothing arrives: the key stays held without counting
    // as a new press. The repeat event in the third frame must look the same as that.
    const std::vector<Frame> frames = {
        {{test::Key(true, k)}, true, true, false},
        {{}, false, true, false},
        {{test::Key(true, k, /*repeat=*/true)}, false, true, false},
        {{test::Key(false, k)}, false, false, true},
        {{}, false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (const SDL_Event& e : frames[i].events) TranslateSdlEvent(e, input);
        input.BeginFrame();
        EXPECT_EQ(input.GetKeyDown(KeyCode::Escape), frames[i].down);
        EXPECT_EQ(input.backPressed(), frames[i].down);
        EXPECT_EQ(input.GetKey(KeyCode::Escape), frames[i].held);
        EXPECT_EQ(input.GetKeyUp(KeyCode::Escape), frames[i].up);
        input.EndFrame();
        EXPECT_FALSE(input.backPressed()) << "EndFrame clears the one-frame flags";
        // Held is a lasting state, so it must survive the EndFrame that cleared the press.
        EXPECT_EQ(input.GetKey(KeyCode::Escape), frames[i].held);
    }
}

INSTANTIATE_TEST_SUITE_P(EscAndAndroidBack, InputBackKeyTest, ::testing::Values(SDLK_ESCAPE, SDLK_AC_BACK),
                         [](const auto& info) { return info.param == SDLK_ESCAPE ? "Escape" : "AcBack"; });

// Down and up can both be true in a frame where the key is not held. Code that polls GetKey alone
// would miss such a quick press.
TEST(InputKeys, PressAndReleaseWithinOneFrameCountsAsAPress) {
    InputState input;
    TranslateSdlEvent(test::Key(true, SDLK_SPACE), input);
    TranslateSdlEvent(test::Key(false, SDLK_SPACE), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
}

TEST(InputKeys, UnusedKeysAreIgnoredAndFocusLossReleasesHeldKeys) {
    InputState input;
    TranslateSdlEvent(test::Key(true, SDLK_F7), input);
    TranslateSdlEvent(test::Key(true, SDLK_LEFT), input);
    input.BeginFrame();
    // Keys without a mapping become None, and None must not read as held even after such a key was
    // pressed.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_F7), KeyCode::None);
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_TRUE(input.GetKey(KeyCode::Left));
    TranslateSdlEvent(test::Window(SDL_WINDOWEVENT_FOCUS_LOST), input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::Left));
    // Focus loss shows up as an ordinary release, so code waiting for the key to go up still gets
    // its signal although no key-up event came.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
}

TEST(InputPointer, FollowsTheFirstTouchAndHoversOtherwise) {
    InputState input;
    input.SetScreenSize(800, 600);
    struct Frame {
        SDL_Event event;
        Vec2 pos;
        bool pressed, down, up;
    };
    // Events count y from the top and the pointer from the bottom, so with a height of 600 an
    // event at y 100 reads as 500, and one at y 0 reads as 600. The release also carries a
    // position: it moves the pointer from 200 to 210 in the frame that reports up.
    const std::vector<Frame> frames = {
        {test::MouseMotion(100, 100, false), {100, 500}, false, false, false},
        {test::MouseButton(true, 120, 100), {120, 500}, true, true, false},
        {test::MouseMotion(200, 100, true), {200, 500}, true, false, false},
        {test::MouseButton(false, 210, 100), {210, 500}, false, false, true},
        // After the lift the pointer stays where the finger was until the cursor moves.
        {SDL_Event{}, {210, 500}, false, false, false},
        {test::MouseMotion(50, 0, false), {50, 600}, false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        TranslateSdlEvent(frames[i].event, input);
        input.BeginFrame();
        const PointerState& p = input.pointer();
        EXPECT_EQ(p.position, frames[i].pos);
        EXPECT_EQ(p.pressed, frames[i].pressed);
        EXPECT_EQ(p.down, frames[i].down);
        EXPECT_EQ(p.up, frames[i].up);
        input.EndFrame();
        EXPECT_FALSE(input.pointer().down);
        EXPECT_FALSE(input.pointer().up);
    }
}

TEST(InputGlobal, HandleSdlEventFeedsTheGameWideStateAndResetClearsIt) {
    // The state is shared by the whole process, so start from a reset rather than from what an
    // earlier test left.
    Input::Reset();
    Input::SetScreenSize(1000, 1000);
    Input::HandleSdlEvent(test::Key(true, SDLK_AC_BACK));
    Input::HandleSdlEvent(test::MouseButton(true, 1, 1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::backPressed());
    EXPECT_EQ(Input::touchCount(), 1);
    // The left mouse button appears as a touch with a reserved finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    Input::EndFrame();
    Input::Reset();
    // A new frame after the reset shows that neither the held key nor the touch comes back.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::screenSize(), Vec2i(1000, 1000)) << "the window keeps its size across a reset";
}

}  // namespace
}  // namespace kr
