#pragma once
// Screens from GDK's monitors, whose geometry and work areas are already in global coordinates.
// The primary monitor comes first. A change is any monitor coming or going or changing its size,
// position, scale or work area, and a compositing manager starting or ending. A burst of them
// (an output's new mode: its size, then its work area) is told once, when it has passed.
#include <gtk/gtk.h>

#include <vector>

#include "platform/screens.hpp"

namespace nivora {

class GdkScreens : public Screens {
  public:
    GdkScreens();
    ~GdkScreens() override;
    std::vector<Screen> list() const override;
    void onChange(std::function<void()> handler) override;

  private:
    // Tells the handlers when the list differs from the one they last heard of.
    void check();
    void checkSoon();
    void tell();
    void watchMonitors();
    static GdkFilterReturn rootEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);

    GdkDisplay* display_;
    std::vector<Screen> last_;
    std::vector<std::function<void()>> handlers_;
    std::vector<gulong> signals_;
    std::vector<std::pair<GdkMonitor*, gulong>> monitorSignals_;
    GdkWindow* root_ = nullptr;
    GdkScreen* screen_ = nullptr;
    gulong compositedSignal_ = 0;
    guint pending_ = 0;  // a check once the main loop has handled the events waiting
};

// The monitors' geometry and work areas (primary first) as screens: GDK's coordinates are
// already the program's. Mirrored monitors (one place) show one picture: one screen, the first
// of them, as fine as the finest.
std::vector<Screen> monitorScreens(const std::vector<GdkRectangle>& geometry,
                                   const std::vector<GdkRectangle>& workarea,
                                   const std::vector<int>& scale);

}  // namespace nivora
