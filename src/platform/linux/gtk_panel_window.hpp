#pragma once
// The look every panel and alert shares: an undecorated window floating above the others on
// every workspace, drawn dark and translucent where a compositor blends it, with its text sized
// for the desktop's text scale.
#include <optional>

#include "platform/linux/desktop_layers.hpp"

typedef struct _GtkCssProvider GtkCssProvider;

namespace nivora {

// The panels' colours for buttons and text fields, on the screen while it lives.
class PanelStyleSheet {
  public:
    PanelStyleSheet();
    ~PanelStyleSheet();
    PanelStyleSheet(const PanelStyleSheet&) = delete;
    PanelStyleSheet& operator=(const PanelStyleSheet&) = delete;

  private:
    GtkCssProvider* provider_;
};

// A new hidden window at the panels' level, at its place (none: centred on a screen); radius
// rounds the corners when the window can be translucent. A toast never takes the keyboard.
GtkWidget* makePanelWindow(DesktopLayers& layers, KeyboardUse keyboard, double radius,
                           const std::optional<Rect>& at);

// Paints a shown window now rather than when the main loop is next idle.
void paintNow(GtkWidget* window);

// Points to pixels: above 1 when the desktop enlarges its text, so the panel grows with it
// (the device scale of HiDPI screens is GTK's own).
double panelScale();

enum class PanelTone { label, secondary, tertiary, orange, onAccent };
// Styles a label with an absolute size in points (scaled), a weight and a tone.
void stylePanelText(GtkWidget* label, double points, int weight, PanelTone tone);

}  // namespace nivora
