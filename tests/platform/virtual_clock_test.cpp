#include "platform/headless/virtual_clock.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(VirtualClock, ARepeatingTimerStopsWhenCancelledAfterAnyNumberOfRuns) {
    for (int runs : {0, 1, 2, 5}) {
        VirtualClock clock;
        int count = 0;
        TimerId id = clock.every(1, [&] { ++count; });
        clock.advance(runs + 0.5);
        EXPECT_EQ(count, runs);
        clock.cancel(id);
        clock.advance(10);
        EXPECT_EQ(count, runs);
        EXPECT_EQ(clock.pendingCount(), 0u);
    }
}

}  // namespace
}  // namespace nivora
