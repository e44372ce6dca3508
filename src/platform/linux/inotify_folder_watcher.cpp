/*
 * Reports changes in a folder from a background thread. watch() opens an inotify descriptor and an
 * eventfd and hands both to the watch object, whose thread sleeps in poll() on the two. Folder
 * events lead to onChange being posted to the target scheduler, while a write to the eventfd ends
 * the thread.
 */
#include "platform/linux/inotify_folder_watcher.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace nivora {
namespace {

// Entries coming, going or renamed inside, and the folder itself moved or deleted.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;

class InotifyWatch : public FolderWatch {
  public:
    InotifyWatch(int inotifyFd, int stopFd, Scheduler& target, std::function<void()> onChange)
        : inotify_(inotifyFd),
          stop_(stopFd),
          target_(target),
          onChange_(std::move(onChange)),
          thread_([this] { run(); }) {}

    // The write has to come first, since poll() waits without a time limit and join() would hang;
    // the descriptors are closed only after the join because the thread uses them.
    ~InotifyWatch() override {
        std::uint64_t one = 1;
        (void)!::write(stop_, &one, sizeof one);
        thread_.join();
        ::close(inotify_);
        ::close(stop_);
    }

  private:
    void run() {
        pollfd fds[2] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            // One burst of events, one notice: drain what is there before posting.
            bool changed = false;
            while (::read(inotify_, buffer, sizeof buffer) > 0) changed = true;
            if (changed) target_.post(onChange_);
        }
    }

    int inotify_;
    int stop_;
    Scheduler& target_;
    std::function<void()> onChange_;
    // Declared last, so that it starts after the fields run() reads are set.
    std::thread thread_;
};

}  // namespace

std::unique_ptr<FolderWatch> InotifyFolderWatcher::watch(const std::filesystem::path& folder,
                                                         Scheduler& target,
                                                         std::function<void()> onChange) {
    // Non-blocking, so that the draining read() in run() fails on an empty queue instead of
    // holding the thread where a stop cannot reach it.
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    int stop = ::eventfd(0, EFD_CLOEXEC);
    // IN_ONLYDIR makes adding the watch fail for a path that is not a folder.
    if (stop < 0 || ::inotify_add_watch(fd, folder.c_str(), kEvents) < 0) {
        ::close(fd);
        if (stop >= 0) ::close(stop);
        return nullptr;
    }
    return std::make_unique<InotifyWatch>(fd, stop, target, std::move(onChange));
}

}  // namespace nivora
