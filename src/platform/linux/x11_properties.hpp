#pragma once
// What the window manager says of X windows: their properties and their stacking order.
#include <X11/Xlib.h>

#include <vector>

namespace nivora {

// The display GDK uses, or null when it is not X11.
Display* x11Display();
Atom x11Atom(Display* x, const char* name);
// The 32-bit items of a window property (Xlib hands them as longs); empty when it is missing.
std::vector<unsigned long> windowLongs(Display* x, Window w, const char* name, Atom type);
bool holds(const std::vector<unsigned long>& items, unsigned long value);
// Whether a window manager runs now, not just left its properties behind. Asks about a window
// that may be gone: call inside an error trap, as stackingOrder.
bool windowManagerRuns(Display* x);
// Bottom to top: the running window manager's list, or the root's children where none keeps one.
// Asks about windows that may be gone: call inside an error trap.
std::vector<Window> stackingOrder(Display* x);

}  // namespace nivora
