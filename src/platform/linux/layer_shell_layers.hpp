#pragma once
// The desktop's levels on Wayland, as layer surfaces of the compositor (gtk-layer-shell), each
// bound to the output under its place: the wallpaper on the background layer; the icon layer
// and then the snow over it on the bottom layer, anchored to every edge, with no exclusive zone;
// the panels and the shelf editor on the top layer. A window that wants the keyboard has it on
// demand: the compositor gives it with a click.
// A Wayland client learns where the pointer is only over its own surfaces, and nothing of the
// other windows: as the window server it tells the pointer over the desktop's own levels (a
// click there reached the desktop, so no window covers it) and nowhere else.
#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "platform/linux/desktop_layers.hpp"
#include "platform/mouse_watch.hpp"

namespace nivora {

// How the compositor stacks two surfaces of one layer: a newer one below the older (wlroots
// compositors drawing from lists, as sway up to 1.8 does) or above (scene graphs: later sway,
// Hyprland, KWin).
enum class NewerSurface { below, above };

class LayerShellLayers : public DesktopLayers, public WindowServer {
  public:
    explicit LayerShellLayers(NewerSurface newer) : newer_(newer) {}
    ~LayerShellLayers() override;
    LayerShellLayers(const LayerShellLayers&) = delete;
    LayerShellLayers& operator=(const LayerShellLayers&) = delete;

    GtkWidget* newWindow(const char* title, DesktopLevel level, const std::optional<Rect>& at,
                         KeyboardUse keyboard) override;
    void keyboardOnClick(GtkWidget* window, unsigned time) override;
    void takeKeyboard(GtkWidget* window) override;
    unsigned long keyboardHolder() override;
    void giveKeyboardBack(unsigned long holder) override;
    void shapeInput(GtkWidget* window, const cairo_region_t* area) override;
    bool passDown(const GdkEventButton& button) override;
    void beginMove(GtkWidget* window, const GdkEventButton& press) override;

    Point pointer() const override;
    std::optional<std::vector<ListedWindow>> windows() const override;
    bool onNextMove(std::function<void()> moved) override;

  private:
    struct Placed {
        GtkWidget* window;
        DesktopLevel level;
        Point origin;  // global
    };
    void follow(GtkWidget* window, DesktopLevel level, Point origin);
    static gboolean crossed(GtkWidget* window, GdkEvent* event, gpointer self);
    // The snow over the icons, both on the bottom layer: the one that must be newer is mapped
    // again when the other maps after it.
    void mapped(const Placed& shown);

    NewerSurface newer_;
    std::vector<Placed> placed_;  // the desktop levels' windows
    std::optional<Point> pointer_;
    std::function<void()> moved_;
};

}  // namespace nivora
