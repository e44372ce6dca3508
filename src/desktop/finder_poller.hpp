#pragma once
// Keeps the program's picture of the desktop: asks where the icons are on a fixed cadence, soon
// after a click in the desktop, and soon after the Desktop folder changes, always on one serial
// queue so that queries never overlap. Tracks the two permissions the user may withhold.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/life_guard.hpp"
#include "desktop/icon_report.hpp"
#include "platform/desktop_scripting.hpp"
#include "platform/folder_watch.hpp"
#include "platform/main_loop.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/recent_files.hpp"
#include "platform/serial_queue.hpp"

namespace nivora {

// Shared ownership is kept for the jobs on the poller's queue: a job holds the poller for the whole
// of its run on that thread (a guard's check cannot, since the owner may let go meanwhile on the
// main thread), and hands the last reference back to the main loop, so the poller, which owns
// the queue, is never destroyed on it. Callbacks on the main loop use the guard.
class FinderPoller : public std::enable_shared_from_this<FinderPoller> {
  public:
    struct Ports {
        MainLoop& main;
        QueueFactory& queues;
        DesktopScripting& desktop;
        MouseWatch& mouse;
        FolderWatcher& folders;
        RecentFiles& recent;
        std::filesystem::path desktopFolder;
    };

    static std::shared_ptr<FinderPoller> make(Ports ports);
    ~FinderPoller();

    // Set both before start(); each is called on the main loop.
    std::function<void(const IconReport&)> onUpdate;
    std::function<void()> onPermissionChange;

    void start();
    // Any thread. Coalesces: a burst of requests makes one query after the last one's delay
    // and, for delayed requests, one more 1.4 s after that.
    void request(double after);
    // Forgets a blocked Desktop folder and queries at once.
    void recheckDesktop();
    // On the queue: no timed query runs after this (the desktop's scripts are about to go).
    void stopTimers();

    // Read from any thread.
    DeskAccess desk() const { return desk_; }
    bool finderDenied() const { return finderDenied_; }
    bool desktopDenied() const { return desktopDenied_; }
    // Other desktop scripts run here so that they never overlap a query.
    SerialQueue& queue() { return *queue_; }

  private:
    explicit FinderPoller(Ports ports);

    // All on the queue.
    void poll();
    bool desktopReadable();
    void setDesk(DeskAccess access);
    void startWatcher();
    void permissionChanged();
    // A queue job that does nothing once the poller is gone.
    template <class Fn>
    Job onQueue(Fn fn);

    Ports ports_;
    std::unique_ptr<SerialQueue> queue_;
    bool warned_ = false;
    std::atomic<bool> finderDenied_ = false;
    std::atomic<bool> desktopDenied_ = false;
    std::atomic<DeskAccess> desk_ = DeskAccess::unknown;
    std::optional<TimerId> timer_;
    std::optional<TimerId> quick_;
    std::optional<TimerId> settle_;
    std::unique_ptr<FolderWatch> dirSource_;
    LifeGuard guard_;  // for callbacks on the main loop
};

}  // namespace nivora
