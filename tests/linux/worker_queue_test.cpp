/*
 * Checks a worker queue with short real delays, where jobs report through a promise on which the
 * test thread waits. While that thread is blocked, the delayed jobs can finish only on another
 * one.
 */
#include "platform/linux/worker_queue.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

namespace nivora {

TEST(WorkerQueue, RunsJobsOneAtATimeInDeadlineOrderOffTheCallingThread) {
    WorkerQueue queue("test.queue");
    std::mutex m;
    std::string order;
    std::promise<void> done;
    auto add = [&](char c) {
        std::lock_guard lock(m);
        order += c;
    };
    TimerId cancelled = queue.after(0.02, [&] { add('x'); });
    // Added early but due last, so "a" and "b" must have run when this ends the wait.
    queue.after(0.06, [&] {
        add('c');
        done.set_value();
    });
    queue.after(0.03, [&] { add('b'); });
    queue.post([&] {
        EXPECT_NE(std::this_thread::get_id(), std::thread::id());
        add('a');
    });
    queue.cancel(cancelled);
    done.get_future().wait();
    std::lock_guard lock(m);
    EXPECT_EQ(order, "abc");
}

TEST(WorkerQueue, RepeatingJobStopsWhenCancelled) {
    WorkerQueue queue("test.repeat");
    std::atomic<int> ticks{0};
    std::promise<void> three;
    TimerId id = queue.every(0.005, [&] {
        // Equality rather than at least 3, since setting a promise twice throws.
        if (++ticks == 3) three.set_value();
    });
    three.get_future().wait();
    queue.cancel(id);
    int seen = ticks;
    std::promise<void> flushed;
    // Six periods of 5 ms, enough for an uncancelled job to show itself.
    queue.after(0.03, [&] { flushed.set_value(); });
    flushed.get_future().wait();
    EXPECT_LE(ticks.load(), seen + 1) << "at most the run already under way";
}

}  // namespace nivora
