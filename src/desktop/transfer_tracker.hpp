#pragma once
// Runs the desktop's copies and moves and, for one still going after a moment, shows how it
// goes in a window whose Cancel stops it; the window goes when the transfer ends.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/life_guard.hpp"
#include "platform/file_transfer.hpp"
#include "platform/main_loop.hpp"
#include "platform/progress_windows.hpp"

namespace nivora {

// Seconds a transfer runs before its window shows: short ones never flash one.
inline constexpr double kProgressWindowDelay = 1;

// What the window says of a transfer.
ProgressShown progressShown(TransferMode mode, const TransferProgress& progress);

class TransferTracker {
  public:
    TransferTracker(MainLoop& main, FileTransfer& transfers, ProgressWindows& windows);
    ~TransferTracker();  // closes the windows; the transfers go on unseen
    TransferTracker(const TransferTracker&) = delete;
    TransferTracker& operator=(const TransferTracker&) = delete;

    void run(TransferPlan plan, FileTransfer::DoneHandler done);

  private:
    struct Running {
        TransferMode mode;
        TransferProgress last;
        std::optional<FileTransfer::Id> id;  // none until run() returned
        std::optional<TimerId> timer;
        std::unique_ptr<ProgressWindow> window;
    };
    void showWindow(std::uint64_t key);

    MainLoop& main_;
    FileTransfer& transfers_;
    ProgressWindows& windows_;
    std::map<std::uint64_t, Running> running_;
    std::uint64_t last_ = 0;
    LifeGuard guard_;
};

}  // namespace nivora
