#include "platform/deadline.h"

#include <gtest/gtest.h>

namespace merxly::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Near the end of the clock's range the deadline stays at its end instead
// of wrapping into the past (which made every wait return at once).
TEST(Deadline, ASpanAfterNowNeverWrapsIntoThePast) {
    const Clock::time_point end = Clock::time_point::max();
    struct Case {
        const char* what;
        Clock::time_point now;
        Clock::time_point deadline;
    };
    const Case cases[] = {
        {"at the start", Clock::time_point(), Clock::time_point(milliseconds(50))},
        {"a day in", Clock::time_point(std::chrono::hours(24)),
         Clock::time_point(std::chrono::hours(24) + milliseconds(50))},
        {"just before the end", end - milliseconds(50), end},
        {"a moment before that", end - milliseconds(51), end - milliseconds(1)},
        {"at the end", end, end},
        {"a nanosecond before it", end - std::chrono::nanoseconds(1), end},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deadlineAfter<Clock>(c.now, milliseconds(50)), c.deadline) << c.what;
}

} // namespace
} // namespace merxly::platform
