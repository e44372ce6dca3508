/*
 * Decides when old desktop icons are tidied and steers a tidy from its trigger to the closing
 * toast. tidyOldFiles() picks the names and, until the user has agreed once, asks first; runTidy()
 * then flies the icons where that is possible, and pack() hands the names to the packing queue.
 * The engine in Store is used by jobs on that queue alone, so tidies, undos and changes of desktop
 * follow one another. Results are posted back to the main loop, through guard_ because the flow
 * may be gone by then.
 */
#include "tidy/tidy_flow.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/safe_move.hpp"
#include "desktop/application_name.hpp"
#include "tidy/name_order.hpp"
#include "tidy/tidy_folder_icon.hpp"
#include "tidy/tidy_texts.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

constexpr double kShakeGapSeconds = 6.0;
// Serves two pauses: between quiet notes, and before asking again after a "not now".
constexpr double kQuietHourSeconds = 3600.0;
constexpr double kFlightSeconds = 0.2;

}  // namespace

// The tidy engine, made on first use on the packing queue, where every use of it runs.
struct TidyFlow::Store {
    // A copy of its own, because jobs read it on the queue while the main loop may be changing
    // ports_.paths.
    Paths paths;
    std::unique_ptr<PackEngine> made;

    PackEngine& engine() {
        if (!made) {
            made = std::make_unique<PackEngine>(paths.desktop.string(),
                                                (paths.desktop / tidyFolderName).string(),
                                                (paths.support / "tidy").string());
            // A new engine starts with both off, and follow() discards the engine, so they are set
            // wherever one is made.
            made->flat = true;
            made->moveShortcuts = true;
        }
        return *made;
    }
};

// Makes no engine yet, so no journal is read here. Jobs share ownership of the store and thus need
// no pointer to the flow.
TidyFlow::TidyFlow(Ports ports, Hooks hooks)
    : ports_(std::move(ports)),
      hooks_(std::move(hooks)),
      store_(std::make_shared<Store>(Store{ports_.paths, nullptr})),
      packQueue_(ports_.queues.make("tidy.pack")) {}

// The queue goes first (its destructor waits for a running job), so no background job outlives
// what it uses; results still on their way to the main loop find the flow gone and do nothing.
TidyFlow::~TidyFlow() {
    if (slotTimeout_) ports_.main.cancel(*slotTimeout_);
    packQueue_.reset();
}

// The fallback is for a missing key only; a value that is neither number nor bool gives 0. Bools
// come out as 1 or 0, which is why callers compare switches with 0.5.
double TidyFlow::setting(const std::string& key, double fallback) const {
    auto it = ports_.settings.find(key);
    if (it == ports_.settings.end()) return fallback;
    if (auto d = it->second.as<double>()) return *d;
    if (auto b = it->second.as<bool>()) return *b ? 1 : 0;
    return 0;
}

// Whole days for the texts, with fractions cut off: 7.9 gives 7. The clamp keeps the cast within
// int, and NaN or infinity gives 0. The choice of old files uses the uncut setting.
int TidyFlow::tidyDays() const {
    const double days = setting("tidyDays", 30);
    return std::isfinite(days) ? static_cast<int>(std::clamp(days, -1e9, 1e9)) : 0;
}

// Making the engine is what repairs the journal, so this does nothing further once one exists.
void TidyFlow::reconcile() {
    packQueue_->post([store = store_] { store->engine(); });
}

void TidyFlow::follow(const fs::path& desktop) {
    ports_.paths.desktop = desktop;
    // After whatever tidy is under way, which finishes where it began.
    packQueue_->post([store = store_, desktop] {
        store->paths.desktop = desktop;
        // The engine's paths are const, so another desktop needs another engine. The next job
        // makes it and loads the journal again.
        store->made.reset();
    });
}

void TidyFlow::shake() {
    if (hooks_.stirScreens) hooks_.stirScreens();
    // Counts as coming from the menu, so neither the hourly limit on notes nor an earlier "not
    // now" keeps it quiet.
    tidyOldFiles(true);
}

void TidyFlow::tidyOldFiles(bool fromMenu) {
    if (setting("tidyOn", 1) <= 0.5) return;
    if (hooks_.wallpaperOff && hooks_.wallpaperOff()) return;
    const double now = ports_.main.mediaTime();
    // The gap runs from the last accepted trigger, whether or not it moved anything, and ignored
    // ones do not extend it: of triggers at 0, 4 and 7 seconds, the one at 4 is dropped and the
    // one at 7 runs.
    if (lastTidy_ && !(now - *lastTidy_ > kShakeGapSeconds)) return;
    lastTidy_ = now;
    // Kept in a member because pack() runs later, after a question or a flight, and passes the
    // same choice to the engine.
    includeFolders_ = setting("ageFolders", 1) > 0.5;

    std::vector<std::string> names;
    std::vector<double> ages;
    for (const DesktopIcon& icon : ports_.icons.icons()) {
        // Skipping the icon before either push keeps names and ages in step, index by index.
        if (!icon.age) continue;
        names.push_back(icon.name);
        ages.push_back(*icon.age);
    }
    const auto old =
        PackEngine::stale(names, ages, setting("tidyDays", 30), ports_.ui.engine().pinned(),
                          includeFolders_, ports_.paths.desktop.string(), tidyFolderName);
    if (!old.empty()) {
        if (ports_.defaults.boolValue("tidyConfirmed")) {
            runTidy(old);
        } else if (fromMenu || !askAgainAfter_ || now >= *askAgainAfter_) {
            ask(old);
        }
        return;
    }
    // Asked first, because an unreadable folder that yields no icons would otherwise be reported
    // as an empty desktop.
    if (ports_.icons.folder() == DesktopFolder::unreadable) {
        note(tidy_texts::desktopBlocked(), fromMenu);
    } else if (auto oldest = oldestDays()) {
        note(tidy_texts::nothingOldEnough(tidyDays(), *oldest), fromMenu);
    } else {
        note(tidy_texts::nothingOnDesktop(), fromMenu);
    }
}

// A note that nothing can be tidied: from a double-click at most once an hour.
void TidyFlow::note(const std::string& text, bool fromMenu) {
    const double now = ports_.main.mediaTime();
    if (!fromMenu && lastQuietNote_ && now - *lastQuietNote_ <= kQuietHourSeconds) return;
    // Set for menu notes too, so one of those also silences double-click notes for the next hour.
    lastQuietNote_ = now;
    ports_.ui.toast(text, false);
}

// The names are copied into the callback, as the answer may come long after this call.
// PackEngine::pack() matches them against the desktop's entries of that later time.
void TidyFlow::ask(const std::vector<std::string>& old) {
    ports_.ui.confirmTidy(old, tidyDays(), guard_.wrap([this, old](TidyAnswer answer) {
        switch (answer) {
            case TidyAnswer::move:
                ports_.defaults.set("tidyConfirmed", true);
                runTidy(old);
                break;
            case TidyAnswer::notNow:
                askAgainAfter_ = ports_.main.mediaTime() + kQuietHourSeconds;
                break;
            case TidyAnswer::never:
                if (hooks_.setTidyOn) hooks_.setTidyOn(false);
                ports_.ui.toast(tidy_texts::neverTidy(), false);
                break;
        }
    }));
}

void TidyFlow::runTidy(const std::vector<std::string>& names) {
    // Has to come before anything creates the tidy folder: once the exact name is taken, the
    // renamed folder can no longer get it back.
    fixTidyFolderCase();
    if (!canFly(names)) {
        pack(names);
        return;
    }
    // Runs now or from findFolderSlot, which guards what it calls back.
    auto afterFlight = [this, names](bool flew) {
        // With nothing drawn there is no flight to wait for; otherwise the files stay put for
        // kFlightSeconds so the flight can start first.
        if (!flew) return pack(names);
        ports_.main.after(kFlightSeconds, guard_.wrap([this, names] { pack(names); }));
    };
    if (tidyFolderIcon()) {
        afterFlight(flyIcons(names, std::nullopt));
    } else {
        // Creates the folder and waits for its icon. When the icon does not show in time, `slot`
        // is empty and flyIcons() picks a target itself.
        findFolderSlot([this, afterFlight, names](std::optional<Point> slot) {
            afterFlight(flyIcons(names, slot));
        });
    }
}

void TidyFlow::pack(const std::vector<std::string>& names) {
    auto done = guard_.wrap([this](const PackResult& result) { packed(result); });
    // includeFolders_ is copied here on the main loop, so the job does not touch the flow's
    // members.
    packQueue_->post([done, store = store_, names, folders = includeFolders_, &main = ports_.main] {
        PackEngine& engine = store->engine();
        engine.includeFolders = folders;
        PackResult result = engine.pack(names);
        main.post([done, result]() mutable { done(result); });
    });
}

void TidyFlow::packed(const PackResult& result) {
    TidyFolderIcon::apply(tidyFolderPath(), ports_.workspace);
    const int failed = int(result.failed.size());
    const std::string text =
        result.problem ? tidy_texts::stopped(result.packed, failed, result.problem->reason())
                       : tidy_texts::moved(result.packed, failed);
    // With nothing moved there is nothing to take back, so these toasts offer no undo.
    if (result.packed == 0) {
        ports_.ui.toast(result.problem ? text : tidy_texts::couldNotMove(), false);
        return;
    }
    // The undo takes back whatever tidy is newest in the journal when it is clicked.
    ports_.ui.toast(text, true, guard_.wrap([this] { undoTidy(); }));
}

// Runs on the packing queue, so an undo never overlaps a tidy still under way.
void TidyFlow::undoTidy() {
    auto done = guard_.wrap([this](const RestoreResult& result) {
        ports_.ui.toast(tidy_texts::undone(result.restored, result.passedOver), false);
    });
    packQueue_->post([done, store = store_, &main = ports_.main] {
        RestoreResult result = store->engine().undoLast();
        main.post([done, result]() mutable { done(result); });
    });
}

// Only a bool has an effect; a missing value or another type leaves the setting as it is.
void TidyFlow::chooseShakeMode(const std::optional<Value>& represented) {
    if (represented && represented->is<bool>() && hooks_.setTidyOn)
        hooks_.setTidyOn(*represented->as<bool>());
}

void TidyFlow::revealFile(const std::optional<Value>& represented) {
    if (represented && represented->is<std::string>())
        ports_.workspace.revealFile(ports_.paths.desktop / *represented->as<std::string>());
}

// A tidy folder renamed to another case gets its exact name back, so the store path matches.
void TidyFlow::fixTidyFolderCase() {
    std::error_code ec;
    for (fs::directory_iterator it(ports_.paths.desktop, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != tidyFolderName && isTidyFolder(name)) {
            // When the exact name is taken meanwhile, both folders stay as they are.
            static_cast<void>(moveNoReplace(it->path(), tidyFolderPath()));
            // Stops at the first match, as the rename has just changed the folder being listed.
            return;
        }
    }
}

void TidyFlow::iconsChanged() {
    // The icon list is checked first, so the desktop folder is read from disk only when a name in
    // the wrong case shows up.
    for (const DesktopIcon& icon : ports_.icons.icons()) {
        if (icon.name != tidyFolderName && isTidyFolder(icon.name)) {
            fixTidyFolderCase();
            break;
        }
    }
    const DesktopIcon* folder = tidyFolderIcon();
    if (!tidyIconChecked_ && folder) {
        tidyIconChecked_ = true;
        TidyFolderIcon::apply(tidyFolderPath(), ports_.workspace);
    }
    if (folder && slotWanted_) {
        // findFolderSlot() sets the callback and the timer together and the timeout clears both,
        // so a wanted slot implies a timer here. The callback is emptied before it is called,
        // which leaves room for a new request from inside it.
        ports_.main.cancel(*slotTimeout_);
        slotTimeout_.reset();
        std::exchange(slotWanted_, nullptr)(folder->centre());
    }
}

bool TidyFlow::isTidyFolder(std::string_view name) const {
    return equalsIgnoringCase(name, tidyFolderName);
}

std::string TidyFlow::tidyFolderPath() const {
    return (ports_.paths.desktop / tidyFolderName).string();
}

// Matches in any case, so a renamed tidy folder still counts as present. The pointer leads into
// the icon list and should not be kept past its next change.
const DesktopIcon* TidyFlow::tidyFolderIcon() const {
    for (const DesktopIcon& icon : ports_.icons.icons())
        if (isTidyFolder(icon.name)) return &icon;
    return nullptr;
}

std::optional<double> TidyFlow::oldestDays() const {
    const std::set<std::string> keep = ports_.ui.engine().pinned();
    const std::set<std::string> buried = hooks_.buried ? hooks_.buried() : std::set<std::string>{};
    std::optional<double> oldest;
    for (const DesktopIcon& icon : ports_.icons.icons()) {
        const std::string& name = icon.name;
        // NaN has to be left out: as the first age it would stay the oldest, since every
        // comparison with it is false. If no icon passes, the result is empty and the caller says
        // that nothing is on the desktop.
        if (!icon.age || std::isnan(*icon.age) || isApplicationName(name) || keep.count(name) ||
            buried.count(name) || isTidyFolder(name))
            continue;
        if (!oldest || *icon.age > *oldest) oldest = *icon.age;
    }
    return oldest;
}

}  // namespace nivora
