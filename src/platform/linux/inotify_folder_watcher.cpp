#include "platform/linux/inotify_folder_watcher.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace nivora {
namespace {

using Clock = std::chrono::steady_clock;

// Entries coming, going, renamed or written in place, and the folder itself moved or deleted.
// A write is heard as it goes (a download growing) and when the writer closes the file.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                  IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// In the parent: an entry of the folder's name made, removed or moved, which may put another
// folder (or a link to one) in its place.
constexpr std::uint32_t kParentEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
// The watched folder is no longer the one at the path.
constexpr std::uint32_t kGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT;
// Events within this while of the first make one notice: a file written in many small pieces,
// or a hundred files copied in, is one change to those who listen.
constexpr auto kWindow = std::chrono::milliseconds(30);
// More names than this in one notice: listing the folder again is cheaper than each name.
constexpr std::size_t kMostNames = 512;

// Follows the path, not the folder first found there: a folder put in its place (moved in, a
// new link, a file system mounted over it) is watched from then on.
class InotifyWatch : public FolderWatch {
  public:
    InotifyWatch(std::filesystem::path folder, int inotifyFd, int folderWatch, int stopFd,
                 Scheduler& target, std::function<void(const FolderChange&)> onChange)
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
        place_ = placeNow();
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
        std::optional<Clock::time_point> due;  // when what came so far is told
        for (;;) {
            int wait = -1;
            if (due) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
                wait = int(std::max<std::int64_t>(0, left.count()));
            }
            if (::poll(fds, mounts_ >= 0 ? 3 : 2, wait) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            if (fds[2].revents) {
                // Read to the end, or the same change polls again.
                char buffer[4096];
                while (::read(mounts_, buffer, sizeof buffer) > 0) {
                }
                ::lseek(mounts_, 0, SEEK_SET);
                // Something was mounted somewhere: over the folder only if it is another now.
                if (placeNow() != place_) replaced();
            }
            if (fds[0].revents) drain();
            if (!due && heard_) due = Clock::now() + kWindow;
            if (due && Clock::now() >= *due) {
                due.reset();
                tell();
            }
        }
    }

    // Everything there is to read, into the change to come.
    void drain() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(inotify_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    missed();
                } else if (event->wd == folderWatch_) {
                    if (event->mask & kGone)
                        replaced();
                    else if (event->len)
                        note(event->name);
                } else if (event->wd == parentWatch_ && event->len && name_ == event->name) {
                    replaced();
                }
            }
    }

    void note(std::string name) {
        heard_ = true;
        if (change_.whole) return;
        names_.insert(std::move(name));
        if (names_.size() > kMostNames) missed();
    }

    // The names cannot say it all: the folder is to be listed whole.
    void missed() {
        heard_ = change_.whole = true;
        names_.clear();
    }

    // The path may name another folder now (or none): watched anew, and listed whole.
    void replaced() {
        missed();
        const int now = ::inotify_add_watch(inotify_, folder_.c_str(), kEvents);
        if (folderWatch_ >= 0 && folderWatch_ != now) ::inotify_rm_watch(inotify_, folderWatch_);
        folderWatch_ = now;
        place_ = placeNow();
    }

    // The file system and inode the path leads to; none while it leads nowhere.
    std::pair<dev_t, ino_t> placeNow() const {
        struct stat st {};
        if (::stat(folder_.c_str(), &st) != 0) return {0, 0};
        return {st.st_dev, st.st_ino};
    }

    void tell() {
        change_.names.assign(names_.begin(), names_.end());
        names_.clear();
        heard_ = false;
        target_.post(
            [onChange = onChange_, change = std::exchange(change_, {})] { onChange(change); });
    }

    std::filesystem::path folder_;
    std::string name_;
    int inotify_;
    int stop_;
    int mounts_;
    int folderWatch_;  // -1 while the path names no folder
    int parentWatch_ = -1;
    std::pair<dev_t, ino_t> place_;  // of the folder watched
    Scheduler& target_;
    std::function<void(const FolderChange&)> onChange_;
    // What the notice to come carries; the watch's thread only.
    bool heard_ = false;
    std::set<std::string> names_;
    FolderChange change_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<FolderWatch> InotifyFolderWatcher::watch(
    const std::filesystem::path& folder, Scheduler& target,
    std::function<void(const FolderChange&)> onChange) {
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
