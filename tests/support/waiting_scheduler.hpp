#pragma once
// A scheduler for tests of adapters that post from their own threads.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/scheduler.hpp"

namespace nivora::test {

// Runs posted jobs on the test's thread when it waits for them.
class WaitingScheduler : public Scheduler {
  public:
    void post(Job job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ready_.notify_all();
    }
    TimerId after(double, Job job) override {
        post(std::move(job));
        return 0;
    }
    TimerId every(double, Job job) override {
        post(std::move(job));
        return 0;
    }
    void cancel(TimerId) override {}

    // Runs what was posted; false when nothing came within a generous while.
    bool runNext() {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, std::chrono::seconds(10), [&] { return !jobs_.empty(); }))
            return false;
        auto jobs = std::move(jobs_);
        jobs_.clear();
        lock.unlock();
        for (auto& job : jobs) job();
        return true;
    }
    std::size_t waiting() {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Job> jobs_;
};

}  // namespace nivora::test
