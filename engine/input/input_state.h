#pragma once
// InputState: the whole input model, fed with raw events and advanced once per frame.
// Input (input.h) is the game-wide instance; tests may also make their own.
//
// Raw events are queued as they arrive and only take effect in BeginFrame, so a frame sees
// one consistent picture however many events came in. Per finger, BeginFrame applies at
// most one "edge": a press and a release arriving in the same frame give Began on this
// frame and Ended on the next, so a quick tap is never lost.
//
// A finger's frame:  Began -> (Moved | Stationary)* -> Ended | Canceled -> gone next frame.
#include <deque>
#include <memory>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/pointer.h"
#include "engine/input/touch.h"

namespace kr {

class ScriptedInput;

class InputState {
public:
    InputState();

    // ---- raw events, positions in screen pixels (bottom-left origin) ----
    void FingerDown(int64_t finger, Vec2 pos);
    void FingerMove(int64_t finger, Vec2 pos);
    void FingerUp(int64_t finger, Vec2 pos);
    // Every finger down (or about to be) is cancelled: the window lost focus.
    void CancelAllTouches();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Keys held when focus is lost would otherwise stay down for ever.
    void ReleaseAllKeys();
    // The mouse cursor moved without the button held (UI hover position).
    void PointerHover(Vec2 pos);

    void SetScreenSize(int width, int height);
    Vec2i screenSize() const { return screen_; }

    // Scripted events are queued at the start of every BeginFrame, before the frame resolves.
    void SetScript(std::shared_ptr<ScriptedInput> script) { script_ = std::move(script); }
    ScriptedInput* script() const { return script_.get(); }

    // ---- frame ----
    void BeginFrame();
    // One-frame flags (key down/up, pointer down/up) read false from here until the next
    // BeginFrame; held keys, touches and positions stay as they were.
    void EndFrame();
    // Forgets everything: fingers, keys, queued events, the script.
    void Reset();

    // ---- queries ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order their fingers went down; index 0 is the first touch.
    // An index out of range gives a default Touch (fingerId 0, at the origin).
    const Touch& GetTouch(int index) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Esc or the Android back key went down this frame.
    bool backPressed() const { return GetKeyDown(KeyCode::Escape); }
    const PointerState& pointer() const { return pointer_; }
    // BeginFrame calls so far.
    int frame() const { return frame_; }

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct RawEvent {
        RawKind kind;
        Vec2 pos;
    };
    struct Finger {
        int64_t id = 0;
        bool live = false;   // has a touch this frame
        uint64_t order = 0;  // when it went down, for GetTouch's order
        Touch touch;
        std::deque<RawEvent> pending;
    };

    Finger& FingerFor(int64_t id);
    void ResolveFinger(Finger& f);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    uint64_t nextOrder_ = 0;

    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    std::vector<KeyEvent> keyEvents_;
    bool held_[kKeys]{};
    bool downNow_[kKeys]{};
    bool upNow_[kKeys]{};

    PointerState pointer_;
    Vec2 hover_{0, 0};
    Vec2i screen_{1280, 720};
    std::shared_ptr<ScriptedInput> script_;
    int frame_ = 0;
};

}  // namespace kr
