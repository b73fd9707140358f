#pragma once
// Routine: a per-frame routine written as a C++20 coroutine. A component starts one with
// StartRoutine; it runs at once until its first wait, then resumes after each frame's
// Updates until it returns, or its component is destroyed or deactivated.
//
//   Routine Fill() {
//       while (bar < 1) { bar += 0.1f; co_await NextFrame{}; }
//       co_await WaitForSeconds{0.5f};
//   }
#include <functional>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's standard library (Emscripten's) still keeps the coroutine types under
// std::experimental, where its compiler also looks for them.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace kr {

struct NextFrame {};
// Game time: stretches with the time scale and stops when it is 0.
struct WaitForSeconds {
    float seconds;
};
// Unscaled time: runs on while the game is paused or slowed.
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, GameTime, RealTime, Until };
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes when its wait is over; returns false once finished.
    bool Step();

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

using RoutineId = int;

}  // namespace kr
