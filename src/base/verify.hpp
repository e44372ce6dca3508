#pragma once
// VERIFY(condition): a condition the program cannot go on without, checked in every build type.
// A broken one is logged and ends the program at once, rather than writing past a fixed array
// or going on with state that is already wrong.

namespace nivora {

[[noreturn]] void verifyFailed(const char* condition, const char* file, int line);

}  // namespace nivora

#define VERIFY(condition) \
    ((condition) ? static_cast<void>(0) : ::nivora::verifyFailed(#condition, __FILE__, __LINE__))
