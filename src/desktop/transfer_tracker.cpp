/*
 * Follows each transfer through an entry in running_, found by a key counted up in last_. The
 * progress handler stores the latest numbers there, a delayed timer opens the window with them,
 * and the end handler drops timer, entry and window together. The callbacks hold the key and look
 * the entry up again, since the transfer may have ended in between.
 */
#include "desktop/transfer_tracker.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "base/translation.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

}  // namespace

ProgressShown progressShown(TransferMode mode, const TransferProgress& progress) {
    const std::string name = progress.current.filename().string();
    ProgressShown shown;
    shown.heading = mode == TransferMode::copy ? printed(_("Copying \u201C%s\u201D"), name.c_str())
                                               : printed(_("Moving \u201C%s\u201D"), name.c_str());
    const std::string done = sizeText(progress.bytesDone), total = sizeText(progress.bytesTotal);
    // Counts the item under way: with 0 of 3 done it says item 1 of 3, and the min keeps it at 3
    // of 3 once all are done.
    shown.detail =
        progress.stepsTotal > 1
            ? printed(_("%s of %s (item %zu of %zu)"), done.c_str(), total.c_str(),
                      std::min(progress.stepsDone + 1, progress.stepsTotal), progress.stepsTotal)
            : printed(_("%s of %s"), done.c_str(), total.c_str());
    // With a total of 0 bytes the fraction stays as constructed, which avoids dividing by zero.
    if (progress.bytesTotal > 0)
        shown.fraction =
            std::clamp(double(progress.bytesDone) / double(progress.bytesTotal), 0.0, 1.0);
    return shown;
}

TransferTracker::TransferTracker(MainLoop& main, FileTransfer& transfers, ProgressWindows& windows)
    : main_(main), transfers_(transfers), windows_(windows) {}

TransferTracker::~TransferTracker() {
    for (auto& [key, running] : running_)
        if (running.timer) main_.cancel(*running.timer);
}

void TransferTracker::run(TransferPlan plan, FileTransfer::DoneHandler done) {
    const std::uint64_t key = ++last_;
    // The entry is made before transfers_.run, so that a handler called during that call finds it;
    // the plan's mode and first file are read before the plan is moved away.
    Running& running = running_[key];
    running.mode = plan.mode;
    running.last.stepsTotal = plan.steps.size();
    if (!plan.steps.empty()) running.last.current = plan.steps.front().from;
    const auto id = transfers_.run(
        std::move(plan), guard_.wrap([this, key](const TransferProgress& now) {
            const auto found = running_.find(key);
            if (found == running_.end()) return;
            found->second.last = now;
            if (found->second.window)
                found->second.window->show(progressShown(found->second.mode, now));
        }),
        guard_.wrap([this, key, done = std::move(done)](const TransferReport& report) {
            // The entry goes before done is called, so done may start another transfer without
            // meeting this one.
            if (const auto found = running_.find(key); found != running_.end()) {
                if (found->second.timer) main_.cancel(*found->second.timer);
                running_.erase(found);  // and the window with it
            }
            if (done) done(report);
        }));
    // A transfer that ended at once is gone already.
    const auto found = running_.find(key);
    if (found == running_.end()) return;
    // Set before the timer exists: only showWindow makes a window, so its Cancel handler can read
    // the id without a check.
    found->second.id = id;
    found->second.timer =
        main_.after(kProgressWindowDelay, guard_.wrap([this, key] { showWindow(key); }));
}

void TransferTracker::showWindow(std::uint64_t key) {
    const auto found = running_.find(key);
    if (found == running_.end()) return;
    Running& running = found->second;
    // The timer has fired, so the end handler must find none to cancel.
    running.timer.reset();
    running.window = windows_.create(guard_.wrap([this, key] {
        if (const auto stopping = running_.find(key); stopping != running_.end()) {
            log.info("The user stopped a transfer");
            transfers_.cancel(*stopping->second.id);
        }
    }));
    if (running.window) running.window->show(progressShown(running.mode, running.last));
}

}  // namespace nivora
