#pragma once
// The desktop's levels on Wayland, as layer surfaces of the compositor (gtk-layer-shell), each
// bound to the output under its place: the wallpaper on the background layer; the icon layer
// and then the snow over it on the bottom layer, anchored to every edge, with no exclusive zone;
// the panels and the shelf editor on the top layer. A window that wants the keyboard has it on
// demand: the compositor gives it with a click.
#include "platform/linux/desktop_layers.hpp"

namespace nivora {

class LayerShellLayers : public DesktopLayers {
  public:
    GtkWidget* newWindow(const char* title, DesktopLevel level, const std::optional<Rect>& at,
                         KeyboardUse keyboard) override;
    void keyboardOnClick(GtkWidget* window, unsigned time) override;
    void takeKeyboard(GtkWidget* window) override;
    unsigned long keyboardHolder() override;
    void giveKeyboardBack(unsigned long holder) override;
    void shapeInput(GtkWidget* window, const cairo_region_t* area) override;
    bool passDown(const GdkEventButton& button) override;
    void beginMove(GtkWidget* window, const GdkEventButton& press) override;
};

}  // namespace nivora
