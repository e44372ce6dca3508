/*
 * Queries the desktop's icons by script on a serial queue and hands each result to the main loop
 * as a report of centres, names and ages. Timers, clicks and folder changes lead to the same poll,
 * and requests replace one another's pending timers. Two permissions are tracked on the way: the
 * script's own, learned from its error number, and access to the Desktop folder, learned by
 * opening it. A change in either is announced on the main loop.
 */
#include "desktop/finder_poller.hpp"

#include "app/log.hpp"
#include "desktop/desktop_scripts.hpp"
#include "desktop/file_ages.hpp"

namespace nivora {
namespace {

constexpr double kCadence = 30;
// Added to the delay of a request, for a second look once the desktop has settled.
constexpr double kSettle = 1.4;
constexpr double kAfterClick = 0.4;
constexpr double kAfterFolderChange = 0.6;
constexpr std::int32_t kDefaultIconSize = 64;

const Log log{"desktop"};

}  // namespace

std::shared_ptr<FinderPoller> FinderPoller::make(Ports ports) {
    return std::shared_ptr<FinderPoller>(new FinderPoller(std::move(ports)));
}

FinderPoller::FinderPoller(Ports ports)
    : ports_(std::move(ports)), queue_(ports_.queues.make("glenmoor.finder")) {}

FinderPoller::~FinderPoller() {
    stopTimers();
}

// Each id is cleared as it is cancelled, so a second call, such as the destructor's, finds nothing
// left to cancel.
void FinderPoller::stopTimers() {
    for (auto* id : {&timer_, &quick_, &settle_})
        if (*id) queue_->cancel(*std::exchange(*id, std::nullopt));
}

// The job captures a weak reference, so pending jobs and timers don't keep the poller alive. While
// it runs, the locked reference does.
template <class Fn>
Job FinderPoller::onQueue(Fn fn) {
    return [weak = weak_from_this(), fn] {
        auto self = weak.lock();
        if (!self) return;
        fn(*self);
        // The poller owns its queue, so it must never end on it: should this job hold the last
        // reference, the main loop lets it go.
        MainLoop& main = self->ports_.main;
        main.post([last = std::move(self)] {});
    };
}

void FinderPoller::start() {
    request(0);
    // The repeating timer is created by a job on the queue, where the other timers are set too.
    queue_->post(onQueue([](FinderPoller& p) {
        p.timer_ = p.queue_->every(kCadence, p.onQueue([](FinderPoller& q) { q.poll(); }));
    }));
    ports_.mouse.onLeftButton(guard_.wrap([this](const MouseEvent& event) {
        // Acts on the release of the button, when a drag has ended and the icon lies in its new
        // place.
        if (!event.down && ports_.desktop.isFrontmost()) request(kAfterClick);
    }));
}

void FinderPoller::request(double after) {
    // A new request cancels both pending polls of the one before. With a delay of 0.4 s the polls
    // come at 0.4 s and 1.8 s; with 0 there is a single poll at once.
    queue_->post(onQueue([after](FinderPoller& p) {
        if (p.quick_) p.queue_->cancel(*p.quick_);
        if (p.settle_) p.queue_->cancel(*p.settle_);
        // Cleared here because a request without delay sets no new settle timer, while quick_ is
        // always replaced below.
        p.settle_.reset();
        auto poll = p.onQueue([](FinderPoller& q) { q.poll(); });
        p.quick_ = p.queue_->after(after, poll);
        if (after > 0) p.settle_ = p.queue_->after(after + kSettle, poll);
    }));
}

void FinderPoller::recheckDesktop() {
    queue_->post(onQueue([](FinderPoller& p) {
        // Only a blocked state is forgotten. An ok state stays, since its folder watcher is
        // already running.
        if (p.desk_ == DeskAccess::blocked) p.desk_ = DeskAccess::unknown;
        p.request(0);
    }));
}

void FinderPoller::permissionChanged() {
    ports_.main.post(guard_.wrap([this] {
        if (onPermissionChange) onPermissionChange();
    }));
}

void FinderPoller::poll() {
    const ScriptOutcome outcome = ports_.desktop.run(iconQueryScript());
    if (outcome.error) {
        // Announced on the first refusal only, not at every poll. Other errors leave the flag as
        // it is, and just a query that succeeds clears it.
        if (outcome.error->number == kScriptNotPermitted && !finderDenied_) {
            finderDenied_ = true;
            permissionChanged();
        }
        // Never reset, so a poller logs one such warning however often the query fails.
        if (!warned_) {
            warned_ = true;
            log.warning("The desktop icon query failed (is the desktop icon layer running?): " +
                        outcome.error->description());
        }
        // No report goes out, so the receiver keeps the picture of the last good query.
        return;
    }
    if (finderDenied_) {
        finderDenied_ = false;
        permissionChanged();
    }

    const Descriptor& result = outcome.result;
    // The script's answer counts from 1: icon size, list of positions, list of names.
    const Descriptor* positions = result.item(2);
    if (result.numberOfItems() < 2 || !positions) return;

    IconReport report;
    const Descriptor* size = result.item(1);
    report.iconSize = size ? size->int32Value() : kDefaultIconSize;

    // Entries that are not positions are left out, and so are their names, so that every
    // name stays with its own icon.
    std::vector<std::size_t> kept;
    for (std::size_t k = 1; k <= positions->numberOfItems(); ++k) {
        const Descriptor* entry = positions->item(k);
        if (!entry || entry->numberOfItems() <= 1) continue;
        auto number = [&](std::size_t i) {
            const Descriptor* d = entry->item(i);
            return double(d ? d->int32Value() : 0);
        };
        report.centers.push_back({number(1), number(2)});
        kept.push_back(k);
    }

    const bool readable = desktopReadable();
    // Without a names list the report still carries the centres, with names and ages left empty.
    if (const Descriptor* names = result.item(3)) {
        const TimePoint now = ports_.main.now();
        const RecentUse recent = readable ? ports_.recent.read() : RecentUse{};
        report.names.reserve(kept.size());
        report.ages.reserve(kept.size());
        // If the second of three positions was dropped, kept holds 1 and 3, and names 1 and 3 are
        // read. Names, ages and centres thus share one index.
        for (std::size_t k : kept) {
            const Descriptor* entry = names->item(k);
            std::string name = entry ? entry->stringValue().value_or("") : "";
            // A nameless entry would measure the Desktop folder itself.
            report.ages.push_back(
                readable && !name.empty() ? ageDays(ports_.desktopFolder / name, now, recent) : 0);
            report.names.push_back(std::move(name));
        }
    }

    ports_.main.post(guard_.wrap([this, report = std::move(report)] {
        if (onUpdate) onUpdate(report);
    }));
}

// The folder is opened only while access is unknown; after that the stored answer serves every
// poll until recheckDesktop() forgets a blocked one.
bool FinderPoller::desktopReadable() {
    if (desk_ != DeskAccess::unknown) return desk_ == DeskAccess::ok;
    std::error_code ec;
    std::filesystem::directory_iterator listing(ports_.desktopFolder, ec);
    if (ec) {
        setDesk(DeskAccess::blocked);
        return false;
    }
    setDesk(DeskAccess::ok);
    startWatcher();
    return true;
}

void FinderPoller::setDesk(DeskAccess access) {
    desk_ = access;
    const bool blocked = access == DeskAccess::blocked;
    // Going from unknown to ok changes nothing the user sees, so only a switch of the blocked flag
    // is announced. A recheck that ends blocked again stays quiet.
    if (blocked != desktopDenied_) {
        desktopDenied_ = blocked;
        permissionChanged();
    }
}

void FinderPoller::startWatcher() {
    if (dirSource_) return;
    dirSource_ =
        ports_.folders.watch(ports_.desktopFolder, *queue_,
                             onQueue([](FinderPoller& p) { p.request(kAfterFolderChange); }));
}

}  // namespace nivora
