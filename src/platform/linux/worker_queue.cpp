/*
 * Runs jobs one at a time on a private thread, in order of due time and then of id. Callers add to
 * and remove from two maps under one mutex; the thread sleeps until the earliest deadline, or
 * until it is woken to look again. Jobs run with the mutex released, so a job may itself schedule
 * or cancel.
 */
#include "platform/linux/worker_queue.hpp"

#include <pthread.h>

namespace nivora {

WorkerQueue::WorkerQueue(std::string label)
    : label_(std::move(label)), thread_([this] { loop(); }) {
    // Linux refuses thread names longer than 15 bytes, so a longer label is cut.
    pthread_setname_np(thread_.native_handle(), label_.substr(0, 15).c_str());
}

WorkerQueue::~WorkerQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

TimerId WorkerQueue::schedule(double delay, double interval, Job job) {
    std::lock_guard lock(mutex_);
    TimerId id = ++nextId_;
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::max(0.0, delay)));
    Key key{due, id};
    jobs_.emplace(key, Entry{std::move(job), interval});
    keys_.emplace(id, key);
    wake_.notify_one();
    return id;
}

// Does not wait for a run already under way.
void WorkerQueue::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    auto it = keys_.find(id);
    if (it == keys_.end()) return;
    jobs_.erase(it->second);
    keys_.erase(it);
}

void WorkerQueue::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto due = std::get<0>(jobs_.begin()->first);
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        auto node = jobs_.extract(jobs_.begin());
        TimerId id = std::get<1>(node.key());
        Entry entry = std::move(node.mapped());
        // The next run is due one interval after the last due time, not after its end: with 1 s, a
        // run due at 10 that takes 2.5 s is followed at once by the one due at 11.
        if (entry.interval > 0) {
            // Same id, so cancel() stops a repeating job for good.
            Key next{due + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(entry.interval)),
                     id};
            keys_[id] = next;
            jobs_.emplace(next, Entry{entry.job, entry.interval});
        } else {
            keys_.erase(id);
        }
        lock.unlock();
        entry.job();
        lock.lock();
    }
}

}  // namespace nivora
