#pragma once
// ScriptedInput: touches and keys played frame by frame, for headless tests and bots.
//
//   auto script = std::make_shared<ScriptedInput>();
//   script->Press({640, 360}).Drag({900, 360}, 10).Hold(30).Release();
//   Input::SetScript(script);      // frame 1 of the script plays at the next BeginFrame
//
// Each builder call appends frames after the ones already scripted; every frame of the
// script is queued at the start of one BeginFrame, then the frame resolves as if those
// events had come from SDL. After the last frame the script stays silent (a held finger
// stays held and reads Stationary).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace kr {

class InputState;

class ScriptedInput {
public:
    enum class Kind { FingerDown, FingerMove, FingerUp, CancelAll, KeyDown, KeyUp };
    struct Action {
        Kind kind = Kind::FingerMove;
        int64_t finger = 0;
        Vec2 pos{0, 0};
        KeyCode key = KeyCode::None;
    };

    // One frame: the finger goes down at pos.
    ScriptedInput& Press(Vec2 pos, int64_t finger = 0);
    // frames frames: the finger moves in equal steps from where it is to `to`, arriving on
    // the last of them.
    ScriptedInput& Drag(Vec2 to, int frames, int64_t finger = 0);
    // frames frames with no events at all (a finger down reads Stationary).
    ScriptedInput& Hold(int frames);
    ScriptedInput& Wait(int frames) { return Hold(frames); }
    // One frame: the finger lifts where it is.
    ScriptedInput& Release(int64_t finger = 0);
    // Press, then Release on the next frame.
    ScriptedInput& Tap(Vec2 pos, int64_t finger = 0);
    // One frame: the window loses focus; every finger is cancelled and keys released.
    ScriptedInput& LoseFocus();
    // One frame: the key goes down and comes up again (GetKeyDown reads true on it).
    ScriptedInput& KeyPress(KeyCode key);
    // An action on a frame counted from 0 = the script's first frame; grows the script as
    // needed. For fingers moving in parallel.
    ScriptedInput& At(int frame, const Action& action);

    // Frames scripted so far, and how many have been played.
    int length() const { return static_cast<int>(frames_.size()); }
    int played() const { return cursor_; }
    bool finished() const { return cursor_ >= length(); }

    // Queues the next frame's actions into the state and moves on (called by BeginFrame).
    void Feed(InputState& state);

private:
    std::vector<Action>& NewFrame();
    Vec2 Where(int64_t finger) const;

    std::vector<std::vector<Action>> frames_;
    // Where each finger is at the end of the script so far, for Drag and Release.
    std::unordered_map<int64_t, Vec2> at_;
    int cursor_ = 0;
};

}  // namespace kr
