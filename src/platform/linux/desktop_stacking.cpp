#include "platform/linux/desktop_stacking.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/linux/x11_properties.hpp"

namespace nivora {
namespace {

constexpr unsigned kSettleMs = 150;  // let a burst of stacking changes pass

// An undecorated window on every workspace, out of task bars and pagers, at its place.
GtkWidget* newFloatingWindow(const char* title, const std::optional<Rect>& at,
                             KeyboardUse keyboard) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_title(window, title);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_stick(window);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_accept_focus(window, keyboard != KeyboardUse::never);
    gtk_window_set_focus_on_map(window, keyboard == KeyboardUse::atOnce);
    if (at) gtk_window_move(window, int(at->x), int(at->y));
    return widget;
}

// A reparenting window manager (Openbox) frames a window without copying its input shape: the
// frame would take the clicks meant for the windows below.
void shapeFrame(GdkWindow* own, const cairo_region_t* shape) {
    Display* x = GDK_WINDOW_XDISPLAY(own);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, GDK_WINDOW_XID(own), &root, &parent, &children, &count)) return;
    if (children) XFree(children);
    if (!parent || parent == root) return;
    std::vector<XRectangle> boxes;
    for (int i = 0; i < cairo_region_num_rectangles(shape); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(shape, i, &r);
        boxes.push_back({short(r.x), short(r.y), static_cast<unsigned short>(r.width),
                         static_cast<unsigned short>(r.height)});
    }
    GdkDisplay* display = gdk_window_get_display(own);
    gdk_x11_display_error_trap_push(display);  // the frame may go at any time
    XShapeCombineRectangles(x, parent, ShapeInput, 0, 0, boxes.data(), int(boxes.size()), ShapeSet,
                            Unsorted);
    gdk_x11_display_error_trap_pop_ignored(display);
}

// Sets the keyboard's window directly: with no window manager nothing else would.
void focusWindow(GdkDisplay* display, Window window, Time time) {
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(gdk_x11_display_get_xdisplay(display), window, RevertToParent, time);
    gdk_display_flush(display);
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

GtkWidget* DesktopStacking::newWindow(const char* title, DesktopLevel level,
                                      const std::optional<Rect>& at, KeyboardUse keyboard) {
    GtkWidget* widget = newFloatingWindow(title, at, keyboard);
    GtkWindow* window = GTK_WINDOW(widget);
    if (level == DesktopLevel::panel) {
        gtk_window_set_keep_above(window, TRUE);
        return widget;
    }
    // Desktop type, kept below, fixed at the screen's place.
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
    gtk_window_set_keep_below(window, TRUE);
    gtk_window_set_focus_on_map(window, FALSE);
    if (at) {
        gtk_window_set_default_size(window, int(at->width), int(at->height));
        gtk_widget_set_size_request(widget, int(at->width), int(at->height));
    }
    add(widget, level);
    return widget;
}

// Focused directly, not through the window manager, which would raise the window above others.
void DesktopStacking::keyboardOnClick(GtkWidget* window, unsigned time) {
    GdkWindow* own = gtk_widget_get_window(window);
    if (own) focusWindow(gdk_window_get_display(own), gdk_x11_window_get_xid(own), time);
}

void DesktopStacking::takeKeyboard(GtkWidget* window) {
    keyboardOnClick(window, CurrentTime);
}

unsigned long DesktopStacking::keyboardHolder() {
    Window focused = None;
    int revert = 0;
    XGetInputFocus(gdk_x11_display_get_xdisplay(gdk_display_get_default()), &focused, &revert);
    return focused;
}

void DesktopStacking::giveKeyboardBack(unsigned long holder) {
    if (holder != None && holder != PointerRoot)
        focusWindow(gdk_display_get_default(), holder, CurrentTime);
}

void DesktopStacking::shapeInput(GtkWidget* window, const cairo_region_t* area) {
    GdkWindow* own = gtk_widget_get_window(window);
    if (!own) return;
    gdk_window_input_shape_combine_region(own, area, 0, 0);
    shapeFrame(own, area);
}

// The click as the root window would have had it with no desktop window above.
bool DesktopStacking::passDown(const GdkEventButton& button) {
    GdkDisplay* display = gdk_window_get_display(button.window);
    Display* x = gdk_x11_display_get_xdisplay(display);
    if (button.type == GDK_BUTTON_PRESS) {
        // Let go of the press's implicit grab, so that the window manager can take the pointer
        // for its menu.
        gdk_seat_ungrab(gdk_display_get_default_seat(display));
        XUngrabPointer(x, button.time);
    }
    const Window root = DefaultRootWindow(x);
    XButtonEvent sent{};
    sent.type = button.type == GDK_BUTTON_RELEASE ? ButtonRelease : ButtonPress;
    sent.display = x;
    sent.window = root;
    sent.root = root;
    sent.subwindow = None;
    sent.time = button.time;
    sent.x = sent.x_root = int(button.x_root);
    sent.y = sent.y_root = int(button.y_root);
    sent.state = button.state;
    sent.button = button.button;
    sent.same_screen = True;
    gdk_x11_display_error_trap_push(display);
    XSendEvent(x, root, False, sent.type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               reinterpret_cast<XEvent*>(&sent));
    XFlush(x);
    gdk_x11_display_error_trap_pop_ignored(display);
    return true;
}

void DesktopStacking::beginMove(GtkWidget* window, const GdkEventButton& press) {
    gtk_window_begin_move_drag(GTK_WINDOW(window), int(press.button), int(press.x_root),
                               int(press.y_root), press.time);
}

DesktopStacking::DesktopStacking() {
    watchRoot();
}

DesktopStacking::~DesktopStacking() {
    if (pending_) g_source_remove(pending_);
    for (const Entry& e : entries_) g_signal_handlers_disconnect_by_data(e.window, this);
    if (root_) gdk_window_remove_filter(root_, GdkFilterFunc(&DesktopStacking::rootEvent), this);
}

void DesktopStacking::add(GtkWidget* window, DesktopLevel level) {
    for (const Entry& e : entries_)
        if (e.window == window) return;
    auto mapped = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<DesktopStacking*>(self)->restack();
        return FALSE;
    };
    auto destroyed =
        +[](GtkWidget* gone, gpointer self) { static_cast<DesktopStacking*>(self)->remove(gone); };
    entries_.push_back({window, level});
    g_signal_connect(window, "map-event", G_CALLBACK(mapped), this);
    g_signal_connect(window, "destroy", G_CALLBACK(destroyed), this);
    gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
    if (gtk_widget_get_mapped(window)) restack();
}

void DesktopStacking::remove(GtkWidget* window) {
    g_signal_handlers_disconnect_by_data(window, this);
    std::erase_if(entries_, [&](const Entry& e) { return e.window == window; });
}

void DesktopStacking::restack() {
    std::vector<Entry> order;
    for (const Entry& e : entries_)
        if (gtk_widget_get_mapped(e.window)) order.push_back(e);
    if (order.empty()) return;
    // The sort is stable, so windows of one level keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.level < b.level; });
    GdkWindow* lowest = gtk_widget_get_window(order.front().window);
    GdkDisplay* display = gdk_window_get_display(lowest);
    Display* x = gdk_x11_display_get_xdisplay(display);
    gdk_x11_display_error_trap_push(display);
    const bool managed = windowManagerRuns(x);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (managed && inOrder(x, order)) return;
    // A window manager keeps desktop windows in a layer of their own: raising ours puts them
    // above another desktop's window there and still below every ordinary window. With no
    // window manager a raise would cover everything, so the order is only set among ours.
    if (managed) gdk_window_raise(lowest);
    // Each window goes directly above the one before it: with wallpaper, icons and overlay, first
    // the icons over the wallpaper, then the overlay over the icons.
    for (std::size_t i = 1; i < order.size(); ++i)
        gdk_window_restack(gtk_widget_get_window(order[i].window),
                           gtk_widget_get_window(order[i - 1].window), TRUE);
}

// Ours bottom to top by level, and no other desktop window above the lowest of ours.
bool DesktopStacking::inOrder(Display* x, const std::vector<Entry>& ours) const {
    GdkDisplay* display = gdk_display_get_default();
    const auto stacking =
        windowLongs(x, DefaultRootWindow(x), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // The level of one of our windows, or -1 for a window of another program.
    auto levelOf = [&](unsigned long w) -> int {
        for (const Entry& e : ours)
            if (gdk_x11_window_get_xid(gtk_widget_get_window(e.window)) == w) return int(e.level);
        return -1;
    };
    const Atom desktopType = x11Atom(x, "_NET_WM_WINDOW_TYPE_DESKTOP");
    int last = -1;
    std::size_t seen = 0;
    bool ordered = true;
    // A window in the list may vanish while its type is being read, and the X error would
    // otherwise end the program.
    gdk_x11_display_error_trap_push(display);
    for (unsigned long w : stacking) {
        const int level = levelOf(w);
        if (level >= 0) {
            // Levels may repeat but not fall: 0, 1, 1, 2 is in order, while 1, 0 is not.
            ordered &= level >= last;
            last = level;
            ++seen;
        } else if (seen) {
            // Foreign windows matter from our lowest window upwards, and there only if they are of
            // the desktop type. An ordinary window above ours is as it should be.
            for (unsigned long type : windowLongs(x, w, "_NET_WM_WINDOW_TYPE", XA_ATOM))
                ordered &= type != desktopType;
        }
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    // If the window manager's list lacks one of ours, its place is unknown and the order counts as
    // wrong.
    return ordered && seen == ours.size();
}

GdkFilterReturn DesktopStacking::rootEvent(void* xevent, void*, void* data) {
    auto* self = static_cast<DesktopStacking*>(data);
    auto* e = static_cast<XEvent*>(xevent);
    // One timer serves a whole burst and later events do not extend it: changes at 0, 40 and 120
    // ms lead to a single restack at about 150 ms.
    if (e->type != PropertyNotify || self->pending_) return GDK_FILTER_CONTINUE;
    Display* x = e->xproperty.display;
    if (e->xproperty.atom != x11Atom(x, "_NET_SUPPORTING_WM_CHECK") &&
        e->xproperty.atom != x11Atom(x, "_NET_CLIENT_LIST_STACKING"))
        return GDK_FILTER_CONTINUE;
    // A window manager came or went, or windows were restacked: once things are quiet, put
    // ours in order again if they are not.
    self->pending_ = g_timeout_add(
        kSettleMs,
        +[](gpointer stackingData) -> gboolean {
            auto* stacking = static_cast<DesktopStacking*>(stackingData);
            // Cleared first because the source ends with this call. The destructor must not remove
            // it again, and changes caused by the restack must be able to start a new timer.
            stacking->pending_ = 0;
            stacking->restack();
            return G_SOURCE_REMOVE;
        },
        self);
    return GDK_FILTER_CONTINUE;
}

void DesktopStacking::watchRoot() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    root_ = gdk_get_default_root_window();
    // Setting the events replaces the mask, so the existing ones are carried over.
    gdk_window_set_events(root_,
                          GdkEventMask(gdk_window_get_events(root_) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root_, GdkFilterFunc(&DesktopStacking::rootEvent), this);
}

}  // namespace nivora
