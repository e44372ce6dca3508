#pragma once
// glibc gives freed memory back to the system only from the top of each heap, and every thread
// that allocated has heaps of its own. A rebuild for a new screen size or a compositor coming or
// going frees the old windows' buffers and the pictures decoded for the new ones on worker
// threads, leaving holes that stay resident: four minutes of such changes in a row doubled the
// program's own memory, nearly all of it freed. A while after the screens change, when the
// rebuild is done, the holes go back.
#include <functional>
#include <optional>

#include "base/life_guard.hpp"
#include "platform/scheduler.hpp"
#include "platform/screens.hpp"

namespace nivora {

// Returns the whole free pages of every heap to the system (malloc_trim).
void returnFreedMemory();

class FreedMemory {
  public:
    static constexpr double kSettle = 10;  // seconds after a change

    FreedMemory(Scheduler& timers, Screens& screens,
                std::function<void()> giveBack = returnFreedMemory);
    ~FreedMemory();
    FreedMemory(const FreedMemory&) = delete;
    FreedMemory& operator=(const FreedMemory&) = delete;

    // Gives the freed memory back kSettle seconds from now, or when a return already due runs:
    // changes close together (resizes in a row) are not put off for good.
    void soon();

  private:
    Scheduler& timers_;
    std::function<void()> giveBack_;
    std::optional<TimerId> pending_;
    LifeGuard guard_;
};

}  // namespace nivora
