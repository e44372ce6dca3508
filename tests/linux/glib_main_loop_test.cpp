/*
 * Runs one real main loop with a repeating timer, a cancelled one, a post from a second thread and
 * a final timer that quits, and reads the outcome from the order of letters.
 */
#include "platform/linux/glib_main_loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace nivora {

TEST(GlibMainLoop, TimersPostsFromOtherThreadsAndCancel) {
    GlibMainLoop loop;
    const double start = loop.mediaTime();  // before the timers are set, which may take a while
    std::string order;
    int ticks = 0;
    TimerId repeating = loop.every(0.01, [&] { ++ticks; });
    TimerId cancelled = loop.after(0.02, [&] { order += "x"; });
    loop.after(0.05, [&] {
        order += "t";
        loop.cancel(repeating);
        loop.quit();
    });
    std::thread other([&] { loop.post([&] { order += "p"; }); });
    loop.cancel(cancelled);
    loop.run();
    other.join();
    EXPECT_EQ(order, "pt");
    EXPECT_GE(ticks, 2);
    // The bound sits slightly below the 0.05 second timer to allow for rounding.
    EXPECT_GE(loop.mediaTime() - start, 0.045);
}

}  // namespace nivora
