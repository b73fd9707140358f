/*
 * Turns raw finger, key and cursor events into one per-frame snapshot of touches, key flags and a
 * pointer. The event methods append to per-finger queues or to keyEvents_, and BeginFrame drains
 * them in a fixed order: script, fingers, touch list, keys, pointer. ResolveFinger holds the touch
 * state machine, while the queries read what BeginFrame last built. A hover position or screen
 * size is stored at once, but a hover shows in pointer() no sooner than the next BeginFrame.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/input/scripted_input.h"

namespace kr {
namespace {

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

int KeyIndex(KeyCode k) { return static_cast<int>(k); }

// Guards the key arrays: None and values outside the enum are rejected before they can be used as
// an index.
bool ValidKey(KeyCode k) { return k != KeyCode::None && KeyIndex(k) > 0 && KeyIndex(k) < static_cast<int>(KeyCode::Count); }

}  // namespace

const char* ToString(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

InputState::InputState() = default;

// Finds the finger's record or appends one that is not live. Appending may move the vector's
// storage, so the reference must not be kept across another call.
InputState::Finger& InputState::FingerFor(int64_t id) {
    for (Finger& f : fingers_) {
        if (f.id == id) return f;
    }
    fingers_.push_back(Finger{});
    fingers_.back().id = id;
    return fingers_.back();
}

void InputState::FingerDown(int64_t finger, Vec2 pos) { FingerFor(finger).pending.push_back({RawKind::Down, pos}); }
void InputState::FingerMove(int64_t finger, Vec2 pos) { FingerFor(finger).pending.push_back({RawKind::Move, pos}); }
void InputState::FingerUp(int64_t finger, Vec2 pos) { FingerFor(finger).pending.push_back({RawKind::Up, pos}); }

// The cancel goes behind events already waiting, so a finger whose press is still queued reads
// Began first and Canceled a frame later.
void InputState::CancelAllTouches() {
    for (Finger& f : fingers_) {
        if (f.live || !f.pending.empty()) f.pending.push_back({RawKind::Cancel, f.touch.position});
    }
}

void InputState::KeyDown(KeyCode key) {
    if (ValidKey(key)) keyEvents_.push_back({key, true});
}
void InputState::KeyUp(KeyCode key) {
    if (ValidKey(key)) keyEvents_.push_back({key, false});
}

void InputState::ReleaseAllKeys() {
    for (int k = 1; k < kKeys; ++k) {
        if (held_[k]) keyEvents_.push_back({static_cast<KeyCode>(k), false});
    }
    // Presses still queued from this frame are released too.
    for (size_t i = 0, n = keyEvents_.size(); i < n; ++i) {
        if (keyEvents_[i].down) keyEvents_.push_back({keyEvents_[i].key, false});
    }
}

void InputState::PointerHover(Vec2 pos) { hover_ = pos; }

void InputState::SetScreenSize(int width, int height) {
    screen_ = {std::max(1, width), std::max(1, height)};
}

// Consumes queued events up to the first edge and leaves the rest for later frames. Down, Up,
// Down, Up arriving together read Began, Ended, Began, Ended over four frames.
void InputState::ResolveFinger(Finger& f) {
    Touch& t = f.touch;
    const Vec2 prev = t.position;
    // A touch that ended or was cancelled last frame counts as not live here, which either retires
    // the finger or lets a queued Down start a new touch in the same record.
    const bool wasLive = f.live && !IsOver(t.phase);
    if (!wasLive) f.live = false;
    bool edge = false;
    while (!f.pending.empty() && !edge) {
        const RawEvent ev = f.pending.front();
        f.pending.pop_front();
        if (!wasLive) {
            // Moves or lifts of a finger we never saw go down are stale; drop them.
            if (ev.kind == RawKind::Down) {
                f.live = true;
                f.order = nextOrder_++;
                t = Touch{f.id, TouchPhase::Began, ev.pos, Vec2{0, 0}, ev.pos};
                edge = true;
            }
            continue;
        }
        switch (ev.kind) {
            case RawKind::Down:  // a repeated press of a finger already down is just a move
            case RawKind::Move:
                t.position = ev.pos;
                break;
            case RawKind::Up:
                t.position = ev.pos;
                t.phase = TouchPhase::Ended;
                edge = true;
                break;
            case RawKind::Cancel:
                t.phase = TouchPhase::Canceled;
                edge = true;
                break;
        }
    }
    if (wasLive) {
        // Moves within a frame merge: 10 to 15 to 30 gives one Moved with a delta of 20, and a
        // path that returns to its start reads Stationary.
        if (!edge) t.phase = t.position != prev ? TouchPhase::Moved : TouchPhase::Stationary;
        t.deltaPosition = t.position - prev;
    }
}

void InputState::BeginFrame() {
    ++frame_;
    if (script_) script_->Feed(*this);

    for (Finger& f : fingers_) ResolveFinger(f);
    std::erase_if(fingers_, [](const Finger& f) { return !f.live && f.pending.empty(); });
    // These pointers refer into fingers_, so they are taken after the erase and used up before
    // anything can change that vector.
    std::vector<const Finger*> live;
    for (const Finger& f : fingers_) {
        if (f.live) live.push_back(&f);
    }
    std::sort(live.begin(), live.end(), [](const Finger* a, const Finger* b) { return a->order < b->order; });
    touches_.clear();
    for (const Finger* f : live) touches_.push_back(f->touch);

    std::fill(std::begin(downNow_), std::end(downNow_), false);
    std::fill(std::begin(upNow_), std::end(upNow_), false);
    // Unlike fingers, keys take their whole queue in one frame. A press and release together set
    // both downNow_ and upNow_ and leave held_ false.
    for (const KeyEvent& e : keyEvents_) {
        const int k = KeyIndex(e.key);
        if (e.down && !held_[k]) {
            held_[k] = true;
            downNow_[k] = true;
        } else if (!e.down && held_[k]) {
            held_[k] = false;
            upNow_[k] = true;
        }
    }
    keyEvents_.clear();

    if (!touches_.empty()) {
        const Touch& t = touches_.front();
        // Remembering the touch position keeps the pointer where the finger lifted until a new
        // hover or touch arrives.
        hover_ = t.position;
        pointer_ = {t.position, !IsOver(t.phase), t.phase == TouchPhase::Began, IsOver(t.phase)};
    } else {
        pointer_ = {hover_, false, false, false};
    }
}

void InputState::EndFrame() {
    std::fill(std::begin(downNow_), std::end(downNow_), false);
    std::fill(std::begin(upNow_), std::end(upNow_), false);
    pointer_.down = false;
    pointer_.up = false;
}

void InputState::Reset() {
    // Assigning a fresh state would bring back the default 1280 by 720, so the real size is
    // carried across.
    const Vec2i screen = screen_;
    *this = InputState();
    screen_ = screen;
}

const Touch& InputState::GetTouch(int index) const {
    static const Touch kNone{};
    if (index < 0 || index >= static_cast<int>(touches_.size())) return kNone;
    return touches_[index];
}

bool InputState::GetKey(KeyCode key) const { return ValidKey(key) && held_[KeyIndex(key)]; }
bool InputState::GetKeyDown(KeyCode key) const { return ValidKey(key) && downNow_[KeyIndex(key)]; }
bool InputState::GetKeyUp(KeyCode key) const { return ValidKey(key) && upNow_[KeyIndex(key)]; }

}  // namespace kr
