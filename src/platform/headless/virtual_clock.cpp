/*
 * Runs jobs on simulated time. Each waiting job sits in jobs_, ordered by due time and sequence
 * number, while keys_ leads from its id to that position; both maps must change together. advance
 * takes jobs from the front, and queues from make forward to the same clock.
 */
#include "platform/headless/virtual_clock.hpp"

#include <algorithm>

namespace nivora {
namespace {

// A queue's jobs run on the shared clock; ids are the clock's, so cancel works on either.
class VirtualSerialQueue : public SerialQueue {
  public:
    explicit VirtualSerialQueue(VirtualClock& clock) : clock_(clock) {}
    void post(Job job) override { clock_.post(std::move(job)); }
    TimerId after(double s, Job job) override { return clock_.after(s, std::move(job)); }
    TimerId every(double s, Job job) override { return clock_.every(s, std::move(job)); }
    void cancel(TimerId id) override { clock_.cancel(id); }

  private:
    VirtualClock& clock_;
};

}  // namespace

VirtualClock::VirtualClock(std::chrono::system_clock::time_point start) : start_(start) {}

std::chrono::system_clock::time_point VirtualClock::now() const {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(elapsed_));
}

std::unique_ptr<SerialQueue> VirtualClock::make(const std::string&) {
    return std::make_unique<VirtualSerialQueue>(*this);
}

TimerId VirtualClock::schedule(double delay, double interval, Job job) {
    TimerId id = ++sequence_;
    // A negative delay counts as zero, and the sequence number keeps keys unique when due times
    // are equal.
    Key key{elapsed_ + std::max(0.0, delay), id};
    jobs_.emplace(key, Entry{id, std::move(job), interval});
    keys_.emplace(id, key);
    return id;
}

void VirtualClock::cancel(TimerId id) {
    auto it = keys_.find(id);
    if (it == keys_.end()) return;
    jobs_.erase(it->second);
    keys_.erase(it);
}

void VirtualClock::advance(double seconds) {
    const double end = elapsed_ + std::max(0.0, seconds);
    // The front is read afresh each round, so a job added by a running job also runs in this call
    // if it is due by the end.
    while (!jobs_.empty() && std::get<0>(jobs_.begin()->first) <= end) {
        auto node = jobs_.extract(jobs_.begin());
        const double due = std::get<0>(node.key());
        elapsed_ = std::max(elapsed_, due);
        Entry entry = std::move(node.mapped());
        // The next run counts from the due time: an interval of 2 started at 0 and advanced by 5
        // runs at 2 and 4, then waits for 6.
        if (entry.interval > 0) {
            // Repeating: keep the same id so cancel() from inside the job still works.
            Key next{due + entry.interval, ++sequence_};
            keys_[entry.id] = next;
            jobs_.emplace(next, entry);
        } else {
            keys_.erase(entry.id);
        }
        // Called after both maps are updated and from a local entry, so the job may cancel itself
        // or schedule others.
        entry.job();
    }
    elapsed_ = end;
}

}  // namespace nivora
