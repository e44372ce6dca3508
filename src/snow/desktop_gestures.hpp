#pragma once
// What the mouse does on the desktop: a double-click on an empty spot shakes the globe, a click
// on a buried icon's mound uncovers it for good, resting on a mound peeks under it for a while,
// and the selected icons can be buried. The program only watches the mouse from the side.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "desktop/file_ages.hpp"
#include "desktop/icon_model.hpp"
#include "platform/main_loop.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/screens.hpp"
#include "snow/mound_overlay.hpp"

namespace nivora {

class SnowModel;

// What the gestures read and change; every reference outlives them.
struct GestureSources {
    const Dict& settings;
    const IconModel& icons;
    std::set<std::string>& buried;
    SnowModel& snow;
    const std::vector<std::unique_ptr<MoundOverlay>>& overlays;
    Screens& screens;
    MainLoop& main;
    WindowServer* server;  // none: the pointer is nowhere
    std::function<bool()> wallpaperOff;
    std::function<void(Point)> shake;  // the wallpaper of the screen holding the point
    std::function<void()> tidy;        // the tidy, as started from the desktop
    std::function<void()> rebuildMenu;
    std::function<void()> selectFirst;  // tells the user to select icons to bury
};

class DesktopGestures {
  public:
    explicit DesktopGestures(GestureSources sources);
    ~DesktopGestures();
    DesktopGestures(const DesktopGestures&) = delete;
    DesktopGestures& operator=(const DesktopGestures&) = delete;

    // Buried mounds peeked open, by the time the pointer last kept them open.
    std::map<std::string, TimePoint> dugOut;

    void mouseEvent(const MouseEvent& event);
    // Points are global.
    bool onDesktop(Point p) const;
    bool overIcon(Point p) const;
    // The closed buried mound at p.
    std::optional<std::string> coveredMound(Point p) const;
    // Uncovers the closed mound under the pointer; false when there is none.
    bool uncoverByClick();
    void buryChosen();
    void uncoverOne(const std::string& name);
    void uncoverAll();
    // The peek, every tenth of a second while the pointer moves or something waits on time (a
    // rest on a mound, an open mound the pointer has left); once the pointer rests with nothing
    // waiting the ticks stop until it moves again.
    void moundTick();
    // The mounds were drawn anew, or the desktop shown or hidden: the ticks look again even if
    // the pointer kept still.
    void moundsChanged();
    // Looking ten times a second.
    bool ticking() const { return timer_ != 0 && pace_ < 0.5; }

  private:
    struct Hover {
        std::optional<std::string> name;
        TimePoint since;
    };
    struct Hit {
        MoundOverlay* overlay = nullptr;
        Point local;  // in the overlay screen's own points
    };
    std::optional<Hit> hitAt(std::optional<Point> p) const;
    std::optional<Point> pointer() const;
    bool peek(const std::optional<std::string>& hovered, Hover& hover,
              std::map<std::string, TimePoint>& open, bool aged, const std::optional<Hit>& hit,
              TimePoint now);
    void dig(const std::string& name, bool open, bool aged);
    void captureFor(const std::optional<Hit>& hit, const std::optional<std::string>& hovered);
    void changed();
    void wake();
    void moved();
    void pace(double seconds);
    void sleep(bool untilMoved);

    GestureSources in_;
    Hover hover_, agedHover_;
    std::optional<Point> still_;  // where the last tick found the pointer with nothing to do
    TimerId timer_ = 0;           // the ticks
    double pace_ = 0;             // their interval; 0: none
    bool waitingForMove_ = false;
    LifeGuard guard_;
};

}  // namespace nivora
