#pragma once
// The main loop: all state lives on it; other threads hand results back through post().
#include <chrono>

#include "platform/scheduler.hpp"

namespace nivora {

class MainLoop : public Scheduler {
  public:
    // Monotonic seconds, for animation.
    virtual double mediaTime() const = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

}  // namespace nivora
