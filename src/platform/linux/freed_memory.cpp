/*
 * Each change of the screens arms one timer, and giveBack_ runs when it fires; pending_ holds the
 * timer's id, so changes in the meantime start no second one.
 */
#include "platform/linux/freed_memory.hpp"

#include <malloc.h>

#include <utility>

namespace nivora {

void returnFreedMemory() {
    malloc_trim(0);
}

FreedMemory::FreedMemory(Scheduler& timers, Screens& screens, std::function<void()> giveBack)
    : timers_(timers), giveBack_(std::move(giveBack)) {
    screens.onChange(guard_.wrap([this] { soon(); }));
}

FreedMemory::~FreedMemory() {
    if (pending_) timers_.cancel(*pending_);
}

void FreedMemory::soon() {
    if (pending_) return;
    pending_ = timers_.after(kSettle, [this] {
        pending_.reset();
        giveBack_();
    });
}

}  // namespace nivora
