#pragma once
// The main loop on GLib's default main context (the one GTK runs).
#include <glib.h>

#include <map>

#include "platform/main_loop.hpp"

namespace nivora {

class GlibMainLoop : public MainLoop {
  public:
    GlibMainLoop();
    ~GlibMainLoop() override;

    // Safe from any thread.
    void post(Job job) override;
    // Timers belong to the main thread: create and cancel them there.
    TimerId after(double seconds, Job job) override;
    TimerId every(double seconds, Job job) override;
    // At GLib's idle priority: below GDK's events and redraws and WebKit's message dispatch.
    TimerId afterOthers(double seconds, Job job) override;
    void cancel(TimerId id) override;
    double mediaTime() const override;
    std::chrono::system_clock::time_point now() const override;

    // Runs until quit(); SIGINT and SIGTERM quit too.
    void run();
    void quit();

  private:
    struct Timer;
    TimerId addTimer(double seconds, bool repeats, int priority, Job job);

    GMainLoop* loop_;
    TimerId nextId_ = 0;
    std::map<TimerId, unsigned> sources_;
};

}  // namespace nivora
