/*
 * Drives a simulated clock by hand and checks which jobs run, in what order and at what time. Jobs
 * enter through the main loop or a queue made from the same clock, and timed ones run as advance()
 * passes their due times, so no test has to sleep.
 */
#include "platform/headless/virtual_clock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nivora {

TEST(VirtualClock, RunsDueJobsInTimeOrderAcrossMainLoopAndQueues) {
    VirtualClock clock;
    auto queue = clock.make("q");
    std::string order;
    std::vector<double> times;
    clock.after(0.3, [&] {
        order += "c";
        times.push_back(clock.mediaTime());
    });
    queue->after(0.1, [&] {
        order += "a";
        times.push_back(clock.mediaTime());
    });
    clock.after(0.2, [&] {
        order += "b";
        clock.after(0.05, [&] { order += "n"; });  // scheduled from a job, due before c
    });
    clock.post([&] { order += "0"; });
    clock.advance(0.15);
    EXPECT_EQ(order, "0a");
    clock.advance(1);
    EXPECT_EQ(order, "0abnc");
    // Inside a job the media time is the job's own due time, not the end of the advance that runs
    // it: 0.1 during advance(0.15).
    EXPECT_EQ(times, (std::vector<double>{0.1, 0.3}));
    EXPECT_DOUBLE_EQ(clock.mediaTime(), 1.15);
}

TEST(VirtualClock, RepeatingTimersAndCancel) {
    VirtualClock clock;
    int ticks = 0, cancelled = 0;
    TimerId every = clock.every(0.5, [&] { ++ticks; });
    TimerId never = clock.after(1, [&] { ++cancelled; });
    clock.cancel(never);
    clock.advance(2.2);
    // The 2.2 s hold the ticks at 0.5, 1, 1.5 and 2.
    EXPECT_EQ(ticks, 4);
    clock.cancel(every);
    clock.advance(5);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(clock.pendingCount(), 0u);

    TimerId self = 0;
    // The id is captured by reference because it is assigned only after every() returns.
    self = clock.every(1, [&] {
        if (++ticks == 6) clock.cancel(self);
    });
    clock.advance(10);
    EXPECT_EQ(ticks, 6) << "a repeating job can cancel itself";
}

TEST(VirtualClock, WallClockFollowsSimulatedTime) {
    VirtualClock clock;
    auto start = clock.now();
    clock.advance(90);
    EXPECT_EQ(clock.now() - start, std::chrono::seconds(90));
}

}  // namespace nivora
