#pragma once
// The compositor's list of every program's windows (zwlr_foreign_toplevel_manager_v1, offered by
// the wlroots compositors) read into a ToplevelCover: which outputs the active window covers,
// maximised or fullscreen. Bound on GDK's Wayland connection and dispatched with GDK's events;
// where the compositor does not offer the list, no output is ever covered.
#include <memory>

#include "platform/toplevel_cover.hpp"

struct wl_display;
struct wl_output;
struct wl_registry;

namespace nivora {

struct WlToplevelList;  // what the protocol's listeners reach

class WlForeignToplevels {
  public:
    explicit WlForeignToplevels(wl_display* display);
    ~WlForeignToplevels();
    WlForeignToplevels(const WlForeignToplevels&) = delete;
    WlForeignToplevels& operator=(const WlForeignToplevels&) = delete;

    // covered is called on each change, first with the cover now.
    ToplevelCover::WatchId watch(wl_output* output, ToplevelCover::Covered covered);
    void unwatch(ToplevelCover::WatchId id);

  private:
    std::unique_ptr<WlToplevelList> list_;
    wl_registry* registry_ = nullptr;
};

}  // namespace nivora
