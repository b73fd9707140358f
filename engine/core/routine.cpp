/*
 * Holds the waiting side of routines: each co_await stores in the promise what to wait for, and
 * Step checks that condition and resumes the coroutine once it holds.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace kr {

void Routine::promise_type::unhandled_exception() {
    // Nothing is rethrown, so the coroutine goes on to its final suspend point and Step returns
    // false as after a normal end.
    Log::Error("routine ended by an exception");
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    // The deadline is absolute: 0.5 seconds awaited at 12.0 gives 12.5.
    resumeAt = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    resumeAt = Time::unscaledTimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    until = std::move(w.condition);
    return {};
}

bool Routine::Step() {
    if (done()) return false;
    auto& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::GameTime:
            if (Time::timeAsDouble() < p.resumeAt) return true;
            break;
        case promise_type::Wait::RealTime:
            if (Time::unscaledTimeAsDouble() < p.resumeAt) return true;
            break;
        case promise_type::Wait::Until:
            if (p.until && !p.until()) return true;
            break;
        case promise_type::Wait::NextFrame:
        case promise_type::Wait::None:
            break;
    }
    // The wait is cleared before resuming, because the body's next co_await sets a new one during
    // resume().
    p.wait = promise_type::Wait::None;
    handle_.resume();
    return !handle_.done();
}

}  // namespace kr
