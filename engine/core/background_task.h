#pragma once
// RunInBackground(job): starts job on a thread of its own and returns its future, as
// std::async(std::launch::async, job) does. The browser page has no threads (the web build
// is made without them, so the page needs no cross-origin isolation): there the job runs at
// once on the calling thread and the future it returns is ready.
#include <future>
#include <type_traits>
#include <utility>

namespace kr {

template <typename Job>
std::future<std::invoke_result_t<std::decay_t<Job>>> RunInBackground(Job&& job) {
#ifdef __EMSCRIPTEN__
    std::packaged_task<std::invoke_result_t<std::decay_t<Job>>()> task(std::forward<Job>(job));
    auto done = task.get_future();
    task();
    return done;
#else
    return std::async(std::launch::async, std::forward<Job>(job));
#endif
}

}  // namespace kr
