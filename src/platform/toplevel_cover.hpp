#pragma once
// Which outputs other programs' windows cover, where the compositor lists its windows without
// their frames: each with its states and the outputs it shows on (Wayland's foreign toplevels).
// A window's changes come one by one and count once the compositor says they are complete.
// The list does not say which windows are on a workspace shown: a window on another keeps its
// output, so only the active window, which is on one shown, counts. A fullscreen window that is
// not active still hides the output's frames, which pauses its globe all the same.
#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace nivora {

class ToplevelCover {
  public:
    using Output = std::uintptr_t;    // the compositor's output, opaque
    using Toplevel = std::uintptr_t;  // one listed window, opaque
    using Covered = std::function<void(bool covered)>;
    using WatchId = unsigned;

    struct State {
        bool maximized = false;
        bool fullScreen = false;
        bool minimized = false;
        bool active = false;
        std::set<Output> outputs;
        bool operator==(const State&) const = default;
    };

    // covered is called on each change of the output's cover, first with the cover now.
    WatchId watch(Output output, Covered covered);
    void unwatch(WatchId id);

    // The window's state as the compositor sends it, counted from done() on.
    State& changing(Toplevel toplevel);
    void done(Toplevel toplevel);
    void closed(Toplevel toplevel);

    // The active window, maximised or fullscreen and not minimised, covers every output it
    // shows on.
    bool covered(Output output) const;

  private:
    struct Watch {
        Output output;
        Covered covered;
        bool last;
    };
    struct Listed {
        State shown;
        State changing;
    };
    void tell();

    std::map<Toplevel, Listed> toplevels_;
    std::map<WatchId, Watch> watches_;
    WatchId next_ = 0;
};

}  // namespace nivora
