#pragma once
// Keeps the program's desktop-level windows in their order, the wallpaper lowest, the icon layer
// above it, the overlays above that, all below every ordinary window: after each of them maps,
// and again when a window manager starts or another desktop's window comes up above them.
#include <gdk/gdk.h>

#include <vector>

#include "base/geometry.hpp"

typedef struct _GtkWidget GtkWidget;
struct _XDisplay;

namespace nivora {

enum class DesktopLevel { wallpaper = 0, icons = 1, overlay = 2 };

// A new undecorated window with the hints of a desktop-level one: desktop type, kept below, on
// every workspace, out of task bars and pagers, fixed at the given place of the display.
GtkWidget* newDesktopWindow(const char* title, const Rect& at);

class DesktopStacking {
  public:
    DesktopStacking();
    ~DesktopStacking();
    DesktopStacking(const DesktopStacking&) = delete;
    DesktopStacking& operator=(const DesktopStacking&) = delete;

    // The window is put in order each time it maps, until it is removed.
    void add(GtkWidget* window, DesktopLevel level);
    void remove(GtkWidget* window);
    void restack();

  private:
    struct Entry {
        GtkWidget* window;
        DesktopLevel level;
        unsigned long mapped;  // signal handler
    };
    void watchRoot();
    bool inOrder(struct _XDisplay* x, const std::vector<Entry>& ours) const;
    static GdkFilterReturn rootEvent(void* xevent, void* event, void* self);

    std::vector<Entry> entries_;
    GdkWindow* root_ = nullptr;
    unsigned pending_ = 0;  // a restack waiting for a quiet moment
};

}  // namespace nivora
