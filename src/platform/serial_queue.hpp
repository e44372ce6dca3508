#pragma once
// A queue that runs its jobs one at a time, in order, off the main thread.
#include <memory>
#include <string>

#include "platform/scheduler.hpp"

namespace nivora {

class SerialQueue : public Scheduler {};

// Makes queues for the work the core runs in the background (scripts, packing, decoding).
class QueueFactory {
  public:
    virtual ~QueueFactory() = default;
    virtual std::unique_ptr<SerialQueue> make(const std::string& label) = 0;
};

}  // namespace nivora
