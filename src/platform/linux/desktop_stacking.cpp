/*
 * Creates desktop-type windows and restores their stacking order whenever something may have
 * disturbed it. Registered windows trigger restack() as they map, and property changes on the root
 * window trigger it through a short timer. restack() sorts the mapped windows by level, asks
 * inOrder() whether anything is wrong and only then moves them. That check also stops a loop under
 * a window manager, since a restack itself changes the property being watched.
 */
#include "platform/linux/desktop_stacking.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/linux/x11_properties.hpp"

namespace nivora {
namespace {

constexpr unsigned kSettleMs = 150;  // let a burst of stacking changes pass

}  // namespace

// The window is returned hidden and floating in no container; the caller shows it. Coordinates and
// sizes lose their fractions, so a width of 1919.5 becomes 1919.
GtkWidget* newDesktopWindow(const char* title, const Rect& at) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_title(window, title);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_keep_below(window, TRUE);
    gtk_window_stick(window);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_focus_on_map(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_move(window, int(at.x), int(at.y));
    gtk_window_set_default_size(window, int(at.width), int(at.height));
    // A window that cannot be resized takes its size from the size request, so the default size
    // alone would not hold it.
    gtk_widget_set_size_request(widget, int(at.width), int(at.height));
    return widget;
}

DesktopStacking::DesktopStacking() {
    watchRoot();
}

DesktopStacking::~DesktopStacking() {
    // The timer, the map handlers and the root filter carry a bare this, so they have to end with
    // the object.
    if (pending_) g_source_remove(pending_);
    for (const Entry& e : entries_) g_signal_handler_disconnect(e.window, e.mapped);
    if (root_) gdk_window_remove_filter(root_, GdkFilterFunc(&DesktopStacking::rootEvent), this);
}

// Adding a window twice keeps its first level. No reference is taken, so a window must be removed
// before it is destroyed.
void DesktopStacking::add(GtkWidget* window, DesktopLevel level) {
    for (const Entry& e : entries_)
        if (e.window == window) return;
    // Returning FALSE lets other handlers of the event run too.
    auto mapped = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<DesktopStacking*>(self)->restack();
        return FALSE;
    };
    entries_.push_back(
        {window, level, g_signal_connect(window, "map-event", G_CALLBACK(mapped), this)});
    gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
    // A window that is already mapped sends no map event now, so it is put in order at once.
    if (gtk_widget_get_mapped(window)) restack();
}

void DesktopStacking::remove(GtkWidget* window) {
    for (const Entry& e : entries_)
        if (e.window == window) g_signal_handler_disconnect(e.window, e.mapped);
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
