#pragma once
// A main loop and serial queues on simulated time: nothing runs until a test calls advance(),
// which runs every job that falls due, in time order (ties in the order they were scheduled).
#include <map>
#include <memory>
#include <tuple>

#include "platform/main_loop.hpp"
#include "platform/serial_queue.hpp"

namespace nivora {

class VirtualClock : public MainLoop, public QueueFactory {
  public:
    explicit VirtualClock(
        std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point{
            std::chrono::seconds{1'800'000'000}});

    void post(Job job) override { after(0, std::move(job)); }
    TimerId after(double seconds, Job job) override { return schedule(seconds, 0, std::move(job)); }
    TimerId every(double seconds, Job job) override {
        return schedule(seconds, seconds, std::move(job));
    }
    void cancel(TimerId id) override;
    double mediaTime() const override { return elapsed_; }
    std::chrono::system_clock::time_point now() const override;

    // Serial queues share this clock, so main-loop and queue jobs interleave in time order.
    std::unique_ptr<SerialQueue> make(const std::string& label) override;

    // Moves time forward by seconds, running each job at its own due time.
    void advance(double seconds);
    // Runs what is due now (posted jobs included) without moving time.
    void runPending() { advance(0); }
    std::size_t pendingCount() const { return jobs_.size(); }

  private:
    struct Entry {
        TimerId id;  // stays the same across the runs of a repeating job
        Job job;
        double interval;
    };
    using Key = std::tuple<double, std::uint64_t>;  // due time, sequence

    TimerId schedule(double delay, double interval, Job job);

    std::chrono::system_clock::time_point start_;
    double elapsed_ = 0;
    std::uint64_t sequence_ = 0;
    std::map<Key, Entry> jobs_;
    std::map<TimerId, Key> keys_;
};

}  // namespace nivora
