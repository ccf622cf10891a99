#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace merxly::platform {

// `span` after `now`, or the clock's last moment when that lies beyond it. A
// monotonic clock deep in its range (a system up for long, or a clock faked
// into the far future) must not wrap the deadline into the past, which turns
// a wait into a spin that can starve the very threads it waits for.
template <class Clock, class Rep, class Period>
typename Clock::time_point deadlineAfter(typename Clock::time_point now,
                                         std::chrono::duration<Rep, Period> span) {
    const auto step = std::chrono::ceil<typename Clock::duration>(span);
    if (now > Clock::time_point::max() - step)
        return Clock::time_point::max();
    return now + step;
}

// Waits until `condition` is notified or `span` has passed, whatever the
// monotonic clock reads.
inline void waitAtMost(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                       std::chrono::milliseconds span) {
    using Clock = std::chrono::steady_clock;
    condition.wait_until(lock, deadlineAfter<Clock>(Clock::now(), span));
}

} // namespace merxly::platform
