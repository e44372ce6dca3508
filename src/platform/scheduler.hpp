#pragma once
// Something that runs jobs: now, after a delay, or repeatedly, each cancellable by its id.
#include <cstdint>
#include <functional>

namespace nivora {

using Job = std::function<void()>;
using TimerId = std::uint64_t;

class Scheduler {
  public:
    virtual ~Scheduler() = default;
    virtual void post(Job job) = 0;
    virtual TimerId after(double seconds, Job job) = 0;
    virtual TimerId every(double seconds, Job job) = 0;
    // Cancelling an id that already ran or was cancelled does nothing.
    virtual void cancel(TimerId id) = 0;
};

}  // namespace nivora
