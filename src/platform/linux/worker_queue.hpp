/*
 * Puts immediate, delayed and repeating jobs through one private method, which files each under
 * its due time and an id. One map gives the order of running and the other finds a job by its id,
 * so both must change together under the mutex. The destructor joins the thread, so a job must not
 * destroy its own queue.
 */
#pragma once
// A serial queue on its own thread, with a deadline-ordered list of jobs.
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/serial_queue.hpp"

namespace nivora {

class WorkerQueue : public SerialQueue {
  public:
    explicit WorkerQueue(std::string label);
    // Runs no further jobs; waits for the one running now.
    ~WorkerQueue() override;

    void post(Job job) override { after(0, std::move(job)); }
    TimerId after(double seconds, Job job) override { return schedule(seconds, 0, std::move(job)); }
    TimerId every(double seconds, Job job) override {
        return schedule(seconds, seconds, std::move(job));
    }
    void cancel(TimerId id) override;

    const std::string& label() const { return label_; }

  private:
    using Clock = std::chrono::steady_clock;
    using Key = std::tuple<Clock::time_point, TimerId>;
    struct Entry {
        Job job;
        // Seconds; 0 or less runs the job once.
        double interval;
    };

    TimerId schedule(double delay, double interval, Job job);
    void loop();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, Entry> jobs_;
    std::map<TimerId, Key> keys_;
    TimerId nextId_ = 0;
    bool stopping_ = false;
    // Last, so that the mutex and maps exist before the thread starts using them.
    std::thread thread_;
};

class WorkerQueueFactory : public QueueFactory {
  public:
    std::unique_ptr<SerialQueue> make(const std::string& label) override {
        return std::make_unique<WorkerQueue>(label);
    }
};

}  // namespace nivora
