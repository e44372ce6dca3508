#pragma once
// GLib hands memory from one thread to another (a job posted to the main loop, a task's result)
// under its own futex-based locks, which ThreadSanitizer cannot see inside the uninstrumented
// library: the sender calls handOver before handing the object over, the receiver takeOver
// before touching it. Nothing in other builds.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#include <sanitizer/tsan_interface.h>
#define NIVORA_TSAN 1
#endif
#endif

namespace nivora {

inline void handOver([[maybe_unused]] const void* object) {
#ifdef NIVORA_TSAN
    __tsan_release(const_cast<void*>(object));
#endif
}

inline void takeOver([[maybe_unused]] const void* object) {
#ifdef NIVORA_TSAN
    __tsan_acquire(const_cast<void*>(object));
#endif
}

}  // namespace nivora
