#include "platform/linux/inotify_folder_watcher.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>

namespace nivora {
namespace {

// Entries coming, going or renamed inside, and the folder itself moved or deleted.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// In the parent: an entry of the folder's name made, removed or moved, which may put another
// folder (or a link to one) in its place.
constexpr std::uint32_t kParentEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
// The watched folder is no longer the one at the path.
constexpr std::uint32_t kGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT;

// Follows the path, not the folder first found there: a folder put in its place (moved in, a
// new link, a file system mounted over it) is watched from then on.
class InotifyWatch : public FolderWatch {
  public:
    InotifyWatch(std::filesystem::path folder, int inotifyFd, int folderWatch, int stopFd,
                 Scheduler& target, std::function<void()> onChange)
        : folder_(std::move(folder)),
          name_(folder_.filename().string()),
          inotify_(inotifyFd),
          stop_(stopFd),
          // The mount table polls as changed (POLLPRI) whenever something is mounted.
          mounts_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)),
          folderWatch_(folderWatch),
          target_(target),
          onChange_(std::move(onChange)) {
        parentWatch_ = ::inotify_add_watch(inotify_, folder_.parent_path().c_str(), kParentEvents);
        thread_ = std::thread([this] { run(); });
    }

    ~InotifyWatch() override {
        std::uint64_t one = 1;
        (void)!::write(stop_, &one, sizeof one);
        thread_.join();
        ::close(inotify_);
        ::close(stop_);
        if (mounts_ >= 0) ::close(mounts_);
    }

  private:
    void run() {
        pollfd fds[3] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}, {mounts_, POLLPRI, 0}};
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            if (::poll(fds, mounts_ >= 0 ? 3 : 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            bool changed = false, moved = false;
            if (fds[2].revents) {
                // Read to the end, or the same change polls again.
                while (::read(mounts_, buffer, sizeof buffer) > 0) {
                }
                ::lseek(mounts_, 0, SEEK_SET);
                changed = moved = true;
            }
            // One burst of events, one notice: drain what is there before posting.
            for (ssize_t n; (n = ::read(inotify_, buffer, sizeof buffer)) > 0;)
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    if (event->wd == folderWatch_) {
                        changed = true;
                        moved |= (event->mask & kGone) != 0;
                    } else if (event->wd == parentWatch_ && event->len && name_ == event->name) {
                        changed = moved = true;
                    }
                }
            if (moved) follow();
            if (changed) target_.post(onChange_);
        }
    }

    // Watches whatever folder the path names now; none while it names nothing.
    void follow() {
        const int now = ::inotify_add_watch(inotify_, folder_.c_str(), kEvents);
        if (folderWatch_ >= 0 && folderWatch_ != now) ::inotify_rm_watch(inotify_, folderWatch_);
        folderWatch_ = now;
    }

    std::filesystem::path folder_;
    std::string name_;
    int inotify_;
    int stop_;
    int mounts_;
    int folderWatch_;  // -1 while the path names no folder
    int parentWatch_ = -1;
    Scheduler& target_;
    std::function<void()> onChange_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<FolderWatch> InotifyFolderWatcher::watch(const std::filesystem::path& folder,
                                                         Scheduler& target,
                                                         std::function<void()> onChange) {
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    int stop = ::eventfd(0, EFD_CLOEXEC);
    const int folderWatch = ::inotify_add_watch(fd, folder.c_str(), kEvents);
    if (stop < 0 || folderWatch < 0) {
        ::close(fd);
        if (stop >= 0) ::close(stop);
        return nullptr;
    }
    return std::make_unique<InotifyWatch>(folder, fd, folderWatch, stop, target,
                                          std::move(onChange));
}

}  // namespace nivora
