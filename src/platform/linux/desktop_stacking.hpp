#pragma once
// The desktop's levels on X11. Keeps the program's desktop-level windows in their order, the
// wallpaper lowest, the icon layer above it, the overlays above that, all below every ordinary
// window: after each of them maps, and again when a window manager starts or another desktop's
// window comes up above them. Panels float above ordinary windows as dialogs or notifications.
#include <gdk/gdk.h>

#include <vector>

#include "platform/linux/desktop_layers.hpp"

struct _XDisplay;

namespace nivora {

class DesktopStacking : public DesktopLayers {
  public:
    DesktopStacking();
    ~DesktopStacking() override;
    DesktopStacking(const DesktopStacking&) = delete;
    DesktopStacking& operator=(const DesktopStacking&) = delete;

    GtkWidget* newWindow(const char* title, DesktopLevel level, const std::optional<Rect>& at,
                         KeyboardUse keyboard) override;
    void keyboardOnClick(GtkWidget* window, unsigned time) override;
    void takeKeyboard(GtkWidget* window) override;
    unsigned long keyboardHolder() override;
    void giveKeyboardBack(unsigned long holder) override;
    void shapeInput(GtkWidget* window, const cairo_region_t* area) override;
    bool passDown(const GdkEventButton& button) override;
    void beginMove(GtkWidget* window, const GdkEventButton& press) override;

    void restack();

  private:
    struct Entry {
        GtkWidget* window;
        DesktopLevel level;
    };
    // The window is put in order each time it maps, until it is destroyed.
    void add(GtkWidget* window, DesktopLevel level);
    void remove(GtkWidget* window);
    void watchRoot();
    bool inOrder(struct _XDisplay* x, const std::vector<Entry>& ours) const;
    static GdkFilterReturn rootEvent(void* xevent, void* event, void* self);

    std::vector<Entry> entries_;
    GdkWindow* root_ = nullptr;
    unsigned pending_ = 0;  // a restack waiting for a quiet moment
};

}  // namespace nivora
