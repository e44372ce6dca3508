/*
 * Runs jobs on GLib's default main context, either handed over with post() or held by timers. Each
 * timer is a GLib source that owns a heap Timer, and sources_ maps its TimerId to the source so
 * that cancel() and the destructor can find it. Dispatch happens only while the context is
 * iterated, as run() does.
 */
#include "platform/linux/glib_main_loop.hpp"

#include <glib-unix.h>
#include <glib.h>

#include <cmath>
#include <csignal>

#include "platform/linux/thread_handover.hpp"

namespace nivora {
namespace {}  // namespace

struct GlibMainLoop::Timer {
    GlibMainLoop* loop;
    TimerId id;
    bool repeats;
    Job job;
};

GlibMainLoop::GlibMainLoop() : loop_(g_main_loop_new(nullptr, FALSE)) {}

GlibMainLoop::~GlibMainLoop() {
    // Removing a source also deletes its Timer, so no callback is left holding a pointer to this
    // loop.
    for (auto& [id, source] : sources_) g_source_remove(source);
    g_main_loop_unref(loop_);
}

void GlibMainLoop::post(Job job) {
    auto* boxed = new Job(std::move(job));
    handOver(boxed);
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            takeOver(data);
            (*static_cast<Job*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed,
        [](gpointer data) {
            // This runs after the job, but also when the source is destroyed without having run,
            // so the box is freed either way.
            takeOver(data);
            delete static_cast<Job*>(data);
        });
}

TimerId GlibMainLoop::addTimer(double seconds, bool repeats, int priority, Job job) {
    TimerId id = ++nextId_;
    auto* timer = new Timer{this, id, repeats, std::move(job)};
    // Negative delays count as 0, the rest round to whole milliseconds: 0.25 s gives 250, 0.0004 s
    // gives 0.
    guint ms = guint(std::lround(std::max(0.0, seconds) * 1000));
    sources_[id] = g_timeout_add_full(
        priority, ms,
        [](gpointer data) -> gboolean {
            auto* t = static_cast<Timer*>(data);
            // GLib drops a one-shot source after this call, so its id goes first: a cancel() from
            // the job then finds nothing.
            if (!t->repeats) t->loop->sources_.erase(t->id);
            // Copy: the job may cancel its own timer, which frees t.
            const bool again = t->repeats;
            Job run = t->job;
            run();
            return again ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        timer, [](gpointer data) { delete static_cast<Timer*>(data); });
    return id;
}

TimerId GlibMainLoop::after(double seconds, Job job) {
    return addTimer(seconds, false, G_PRIORITY_DEFAULT, std::move(job));
}
TimerId GlibMainLoop::every(double seconds, Job job) {
    return addTimer(seconds, true, G_PRIORITY_DEFAULT, std::move(job));
}
TimerId GlibMainLoop::afterOthers(double seconds, Job job) {
    return addTimer(seconds, false, G_PRIORITY_DEFAULT_IDLE, std::move(job));
}

void GlibMainLoop::cancel(TimerId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    g_source_remove(it->second);
    sources_.erase(it);
}

double GlibMainLoop::mediaTime() const {
    return double(g_get_monotonic_time()) / 1e6;
}

std::chrono::system_clock::time_point GlibMainLoop::now() const {
    return std::chrono::system_clock::now();
}

void GlibMainLoop::run() {
    auto quitOnSignal = [](gpointer data) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        // The source must outlive the signal, because run() removes it by id afterwards.
        return G_SOURCE_CONTINUE;
    };
    guint term = g_unix_signal_add(SIGTERM, quitOnSignal, loop_);
    guint intr = g_unix_signal_add(SIGINT, quitOnSignal, loop_);
    g_main_loop_run(loop_);
    g_source_remove(term);
    g_source_remove(intr);
}

void GlibMainLoop::quit() {
    g_main_loop_quit(loop_);
}

}  // namespace nivora
