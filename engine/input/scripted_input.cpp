/*
 * Records a timeline of input actions and plays it into an InputState. The builders append to
 * frames_, one inner list per frame, and keep each finger's latest scripted position in at_ so
 * that later steps can start from it. Feed hands over the list at cursor_ and advances by one, so
 * frames appended after the script has run out play from the next BeginFrame.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace kr {

// The reference holds until another frame is added, since growing frames_ can move its elements.
std::vector<ScriptedInput::Action>& ScriptedInput::NewFrame() {
    frames_.emplace_back();
    return frames_.back();
}

// A finger not yet placed by the script counts as being at the origin.
Vec2 ScriptedInput::Where(int64_t finger) const {
    auto it = at_.find(finger);
    return it != at_.end() ? it->second : Vec2{0, 0};
}

ScriptedInput& ScriptedInput::Press(Vec2 pos, int64_t finger) {
    NewFrame().push_back({Kind::FingerDown, finger, pos, KeyCode::None});
    at_[finger] = pos;
    return *this;
}

ScriptedInput& ScriptedInput::Drag(Vec2 to, int frames, int64_t finger) {
    const Vec2 from = Where(finger);
    // A count below 1 becomes a single jump. From x 0 to 100 in 4 frames gives 25, 50, 75, 100.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // The last step lands exactly on `to`, free of rounding.
        const Vec2 p = i == frames ? to : from + (to - from) * t;
        NewFrame().push_back({Kind::FingerMove, finger, p, KeyCode::None});
    }
    at_[finger] = to;
    return *this;
}

ScriptedInput& ScriptedInput::Hold(int frames) {
    for (int i = 0; i < frames; ++i) NewFrame();
    return *this;
}

ScriptedInput& ScriptedInput::Release(int64_t finger) {
    NewFrame().push_back({Kind::FingerUp, finger, Where(finger), KeyCode::None});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vec2 pos, int64_t finger) { return Press(pos, finger).Release(finger); }

ScriptedInput& ScriptedInput::LoseFocus() {
    NewFrame().push_back({Kind::CancelAll, 0, {0, 0}, KeyCode::None});
    return *this;
}

ScriptedInput& ScriptedInput::KeyPress(KeyCode key) {
    auto& f = NewFrame();
    f.push_back({Kind::KeyDown, 0, {0, 0}, key});
    f.push_back({Kind::KeyUp, 0, {0, 0}, key});
    return *this;
}

ScriptedInput& ScriptedInput::At(int frame, const Action& action) {
    if (frame < 0) return *this;
    // Growing the script fills the gap with empty frames, which play as silence.
    if (static_cast<int>(frames_.size()) <= frame) frames_.resize(frame + 1);
    frames_[frame].push_back(action);
    // at_ follows the order of the calls, not the frame numbers, so a later Drag starts from the
    // action added last.
    if (action.kind == Kind::FingerDown || action.kind == Kind::FingerMove) at_[action.finger] = action.pos;
    return *this;
}

void ScriptedInput::Feed(InputState& state) {
    // A finished script queues nothing and leaves cursor_ where it is.
    if (finished()) return;
    for (const Action& a : frames_[cursor_]) {
        switch (a.kind) {
            case Kind::FingerDown: state.FingerDown(a.finger, a.pos); break;
            case Kind::FingerMove: state.FingerMove(a.finger, a.pos); break;
            case Kind::FingerUp: state.FingerUp(a.finger, a.pos); break;
            case Kind::CancelAll:
                state.CancelAllTouches();
                state.ReleaseAllKeys();
                break;
            case Kind::KeyDown: state.KeyDown(a.key); break;
            case Kind::KeyUp: state.KeyUp(a.key); break;
        }
    }
    ++cursor_;
}

}  // namespace kr
