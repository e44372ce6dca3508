#include "platform/linux/freed_memory.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/headless/virtual_clock.hpp"
#include "support/fixed_screens.hpp"

// The sanitizers bring allocators of their own, which malloc_trim does not reach.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NIVORA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NIVORA_OWN_ALLOCATOR 1
#endif
#endif

namespace nivora {
namespace {

TEST(FreedMemory, GivenBackOnceTheScreensHaveSettled) {
    VirtualClock clock;
    test::FixedScreens screens;
    int given = 0;
    auto freed = std::make_unique<FreedMemory>(clock, screens, [&] { ++given; });
    clock.advance(60);
    EXPECT_EQ(given, 0) << "nothing changed, nothing to give back";

    // Changes in a row: one return, kSettle after the first, however they go on.
    screens.change(screens.screens);
    clock.advance(FreedMemory::kSettle / 2);
    screens.change(screens.screens);
    clock.advance(FreedMemory::kSettle / 2 - 0.5);
    EXPECT_EQ(given, 0);
    clock.advance(1);
    EXPECT_EQ(given, 1);
    screens.change(screens.screens);
    clock.advance(60);
    EXPECT_EQ(given, 2);

    // Gone before it was due: nothing runs, and a later change reaches no one.
    screens.change(screens.screens);
    freed.reset();
    clock.advance(60);
    screens.change(screens.screens);
    clock.advance(60);
    EXPECT_EQ(given, 2);
}

long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// What a worker thread allocated between blocks still in use stays resident when freed, until
// it is given back.
TEST(FreedMemory, HolesLeftByAThreadGoBackToTheSystem) {
#ifdef NIVORA_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator is not glibc's";
#else
    constexpr size_t kBlocks = 2048, kBlock = 32 * 1024;  // 64 MB in blocks under mmap's size
    std::vector<char*> big, kept;
    std::thread([&] {
        for (size_t i = 0; i < kBlocks; ++i) {
            big.push_back(static_cast<char*>(std::malloc(kBlock)));
            std::memset(big.back(), 1, kBlock);
            kept.push_back(static_cast<char*>(std::malloc(64)));
        }
    }).join();
    for (char* block : big) std::free(block);
    const long held = residentBytes();
    returnFreedMemory();
    const long after = residentBytes();
    for (char* block : kept) std::free(block);
    EXPECT_GT(held - after, long(kBlocks * kBlock / 2))
        << "resident " << held / 1024 << " kB before, " << after / 1024 << " kB after";
#endif
}

}  // namespace
}  // namespace nivora
