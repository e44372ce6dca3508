#pragma once
// The main loop: all state lives on it; other threads hand results back through post().
#include <chrono>
#include <utility>

#include "platform/scheduler.hpp"

namespace nivora {

class MainLoop : public Scheduler {
  public:
    // Monotonic seconds, for animation.
    virtual double mediaTime() const = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // A one-shot timer for work that gives way: once due it still waits while any other job,
    // timer or event of the loop is ready, so that a stream of it never starves them.
    virtual TimerId afterOthers(double seconds, Job job) { return after(seconds, std::move(job)); }
};

}  // namespace nivora
