/*
 * Tells watchers whether an active, maximised or full-screen toplevel covers their output. Changes
 * gather in a toplevel's changing state and count only once done() copies them to shown; tell()
 * then calls just the watchers whose answer differs from the last one they got.
 */
#include "platform/toplevel_cover.hpp"

#include <algorithm>
#include <vector>

namespace nivora {

ToplevelCover::WatchId ToplevelCover::watch(Output output, Covered covered) {
    const WatchId id = ++next_;
    const bool now = this->covered(output);
    watches_[id] = Watch{output, covered, now};
    covered(now);
    return id;
}

void ToplevelCover::unwatch(WatchId id) {
    watches_.erase(id);
}

ToplevelCover::State& ToplevelCover::changing(Toplevel toplevel) {
    return toplevels_[toplevel].changing;
}

void ToplevelCover::done(Toplevel toplevel) {
    Listed& listed = toplevels_[toplevel];
    if (listed.shown == listed.changing) return;
    listed.shown = listed.changing;
    tell();
}

void ToplevelCover::closed(Toplevel toplevel) {
    if (toplevels_.erase(toplevel)) tell();
}

bool ToplevelCover::covered(Output output) const {
    return std::any_of(toplevels_.begin(), toplevels_.end(), [&](const auto& listed) {
        const State& s = listed.second.shown;
        // A maximised window that stops being active no longer covers its outputs, even if it
        // stays on screen.
        return (s.maximized || s.fullScreen) && s.active && !s.minimized && s.outputs.count(output);
    });
}

// A handler may unwatch (its window going): the ids are taken first.
void ToplevelCover::tell() {
    std::vector<WatchId> ids;
    for (const auto& [id, watch] : watches_) ids.push_back(id);
    for (WatchId id : ids) {
        auto found = watches_.find(id);
        if (found == watches_.end()) continue;
        const bool now = covered(found->second.output);
        if (now == found->second.last) continue;
        // The answer is stored and the handler copied before the call, because a handler that
        // unwatches itself erases the entry found points to.
        found->second.last = now;
        Covered covered = found->second.covered;
        covered(now);
    }
}

}  // namespace nivora
