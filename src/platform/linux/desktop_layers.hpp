#pragma once
// The levels the program's own windows live on, the way the window system keeps them: on X11
// desktop-type windows kept in order below every ordinary window and panels kept above them
// (DesktopStacking); on Wayland layer surfaces of the compositor (LayerShellLayers). The
// adapters that make those windows ask this and never the window system itself.
#include <optional>

#include "base/geometry.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _cairo_region cairo_region_t;

namespace nivora {

// Bottom to top: the wallpaper, the icon layer over it, the snow over the icons, all below
// every ordinary window; the panels and the shelf editor above them.
enum class DesktopLevel { wallpaper = 0, icons = 1, overlay = 2, panel = 3 };

// How a window takes the keyboard.
enum class KeyboardUse {
    never,    // the keyboard stays where it is
    onClick,  // shown without the keyboard, takes it when clicked
    atOnce,   // takes the keyboard as it shows
};

class DesktopLayers {
  public:
    virtual ~DesktopLayers() = default;
    // A new hidden, undecorated window of the level over `at` (global): a screen's frame for
    // the wallpaper, the icons and the overlay, its own frame for a panel; none: a panel centred
    // on the screen the desktop chooses. It is kept at its level until destroyed.
    virtual GtkWidget* newWindow(const char* title, DesktopLevel level,
                                 const std::optional<Rect>& at, KeyboardUse keyboard) = 0;
    // The keyboard to one of those windows after the user clicked it at `time`.
    virtual void keyboardOnClick(GtkWidget* window, unsigned time) = 0;
    // The keyboard to one of those windows now, unasked.
    virtual void takeKeyboard(GtkWidget* window) = 0;
    // Who has the keyboard, for giveKeyboardBack; 0: the desktop gives it back by itself.
    virtual unsigned long keyboardHolder() = 0;
    virtual void giveKeyboardBack(unsigned long holder) = 0;
    // The part of a realized window that takes clicks, in its pixels.
    virtual void shapeInput(GtkWidget* window, const cairo_region_t* area) = 0;
    // The button event being handled goes to what lies below every window (where some window
    // managers open their menus), with the pointer let go; false: nothing there takes it.
    virtual bool passDown(const GdkEventButton& button) = 0;
    // Lets the user move a panel by the press being handled on its background.
    virtual void beginMove(GtkWidget* window, const GdkEventButton& press) = 0;
};

}  // namespace nivora
