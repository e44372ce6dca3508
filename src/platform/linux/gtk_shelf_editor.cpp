/*
 * Runs shelf editing in one window per screen: it draws the picture it is given and turns GTK
 * mouse and key events into EditInput values for the handler. show() stores the picture and queues
 * a redraw, which draw() carries out. askName() lays an entry over the drawing, and closeEntry()
 * takes it away and reports the name if it was confirmed. The windows share their factory, which
 * counts them so that the keyboard's earlier holder is noted once and restored once.
 */
#include "platform/linux/gtk_shelf_editor.hpp"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <utility>

#include "platform/linux/shelf_painter.hpp"

namespace nivora {
namespace {

// Keys that map to none are left to GTK by event() and do not reach the handler.
EditKey keyOf(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Escape:
            return EditKey::escape;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
        case GDK_KEY_BackSpace:
            return EditKey::remove;
        default:
            return EditKey::none;
    }
}

}  // namespace

GtkShelfEditWindow::GtkShelfEditWindow(GtkShelfEditWindows& owner, const Screen& screen)
    : owner_(owner),
      window_(owner.layers_.newWindow("Nivora shelf editing", DesktopLevel::panel, screen.frame,
                                      KeyboardUse::onClick)),
      fixed_(gtk_fixed_new()) {
    // Counted at creation, before show() or focus(), so the holder noted is the one from before
    // editing; the destructor makes the matching closed() call.
    owner_.opened();
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
        gtk_widget_set_visual(window_, rgba);
    // Without this, GTK's own drawing, which runs after draw() returns FALSE, would cover the
    // picture with the theme's background.
    gtk_widget_set_app_paintable(window_, TRUE);
    at_ = {int(screen.frame.x), int(screen.frame.y), int(screen.frame.width),
           int(screen.frame.height)};
    gtk_window_set_default_size(GTK_WINDOW(window_), at_.width, at_.height);
    gtk_widget_set_size_request(window_, at_.width, at_.height);
    gtk_container_add(GTK_CONTAINER(window_), fixed_);
    // Motion is asked for only with button 1 held, which is why event() reports it as a drag; the
    // structure mask brings the map event that focus() may wait for.
    gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_BUTTON1_MOTION_MASK | GDK_KEY_PRESS_MASK |
                                       GDK_STRUCTURE_MASK);
    g_signal_connect(window_, "draw", G_CALLBACK(&GtkShelfEditWindow::draw), this);
    for (const char* name : {"button-press-event", "button-release-event", "motion-notify-event",
                             "key-press-event", "map-event"})
        g_signal_connect(window_, name, G_CALLBACK(&GtkShelfEditWindow::event), this);
}

GtkShelfEditWindow::~GtkShelfEditWindow() {
    g_signal_handlers_disconnect_by_data(window_, this);
    // The entry's handlers also carry this object but hang on another widget, so they need their
    // own disconnect. The entry itself goes with the window, and its callback is not run.
    if (entry_) g_signal_handlers_disconnect_by_data(entry_, this);
    gtk_widget_destroy(window_);
    if (below_) g_object_unref(below_);
    owner_.closed();
}

void GtkShelfEditWindow::show(const EditPicture& picture) {
    picture_ = picture;
    // The screen must be captured before the window is first shown, or the capture would contain
    // the window itself.
    if (!gtk_widget_get_visible(window_)) {
        if (!gdk_screen_is_composited(gtk_widget_get_screen(window_)))
            below_ = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at_.x, at_.y,
                                                at_.width, at_.height);
        gtk_widget_show_all(window_);
    }
    gtk_widget_queue_draw(window_);
}

void GtkShelfEditWindow::onInput(std::function<void(const EditInput&)> handler) {
    handler_ = std::move(handler);
}

void GtkShelfEditWindow::focus() {
    gtk_window_present(GTK_WINDOW(window_));
    GdkWindow* own = gtk_widget_get_window(window_);
    // A window not yet on screen cannot hold the keyboard, so the request is kept until event()
    // sees it mapped.
    focusOnMap_ = !own || !gdk_window_is_viewable(own);
    if (!focusOnMap_) takeKeyboard();
}

void GtkShelfEditWindow::takeKeyboard() {
    owner_.layers_.takeKeyboard(window_);
}

void GtkShelfEditWindow::askName(const Rect& shelf, const std::string& current,
                                 std::function<void(const std::string&)> done) {
    // One entry at a time: an earlier name still being typed is dropped without its callback.
    closeEntry(false);
    named_ = std::move(done);
    entry_ = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry_), current.c_str());
    // The entry is centred on the shelf. A shelf 200 wide gets 180, starting 10 in; one 100 wide
    // gets the minimum of 120 and is overhung by 10 on each side.
    const double width = std::clamp(shelf.width - 20, 120.0, 260.0);
    gtk_widget_set_size_request(entry_, int(width), 24);
    gtk_fixed_put(GTK_FIXED(fixed_), entry_, int(shelf.x + shelf.width / 2 - width / 2),
                  int(shelf.y + 4));
    auto activated =
        +[](GtkEntry*, gpointer self) { static_cast<GtkShelfEditWindow*>(self)->closeEntry(true); };
    g_signal_connect(entry_, "activate", G_CALLBACK(activated), this);
    auto key = +[](GtkWidget*, GdkEventKey* e, gpointer self) -> gboolean {
        if (e->keyval != GDK_KEY_Escape) return FALSE;
        static_cast<GtkShelfEditWindow*>(self)->closeEntry(false);
        return TRUE;
    };
    g_signal_connect(entry_, "key-press-event", G_CALLBACK(key), this);
    gtk_widget_show(entry_);
    // This picks the entry within the window; focus() then brings the keyboard to the window
    // itself.
    gtk_widget_grab_focus(entry_);
    focus();
}

// The typed name goes to its owner only when confirmed; either way the keyboard stays here.
void GtkShelfEditWindow::closeEntry(bool confirmed) {
    if (!entry_) return;
    // Copied, because GTK's pointer leads into the entry, which is destroyed below.
    const std::string typed = gtk_entry_get_text(GTK_ENTRY(entry_));
    // Both members are cleared before anything else happens, so a nested call finds no entry and
    // the callback, run last, may call askName() again.
    GtkWidget* entry = std::exchange(entry_, nullptr);
    auto done = std::exchange(named_, nullptr);
    g_signal_handlers_disconnect_by_data(entry, this);
    gtk_widget_destroy(entry);
    if (confirmed && done) done(typed);
}

gboolean GtkShelfEditWindow::draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* self = static_cast<GtkShelfEditWindow*>(data);
    cairo_save(cr);
    // SOURCE replaces the pixels with clear ones; the default operator would blend in full
    // transparency and change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (self->below_) {
        gdk_cairo_set_source_pixbuf(cr, self->below_, 0, 0);
        cairo_paint(cr);
    }
    paintShelfEditor(cr, self->picture_, gtk_widget_get_allocated_width(widget),
                     gtk_widget_get_allocated_height(widget));
    return FALSE;  // the entry, when there is one, draws on top
}

gboolean GtkShelfEditWindow::event(GtkWidget*, GdkEvent* e, gpointer data) {
    auto* self = static_cast<GtkShelfEditWindow*>(data);
    EditInput input;
    switch (e->type) {
        case GDK_MAP:
            if (self->focusOnMap_) self->takeKeyboard();
            self->focusOnMap_ = false;
            return FALSE;
        case GDK_BUTTON_PRESS:
        // GDK reports the second press on its own before the double one, so a double click gives
        // the handler presses with counts 1, 1 and 2.
        case GDK_2BUTTON_PRESS:
            if (e->button.button != 1) return FALSE;
            self->closeEntry(false);  // a press beside the entry abandons the name
            input = {EditInput::Kind::press,
                     {e->button.x, e->button.y},
                     e->type == GDK_2BUTTON_PRESS ? 2 : 1};
            break;
        case GDK_BUTTON_RELEASE:
            if (e->button.button != 1) return FALSE;
            input = {EditInput::Kind::release, {e->button.x, e->button.y}};
            break;
        case GDK_MOTION_NOTIFY:
            input = {EditInput::Kind::drag, {e->motion.x, e->motion.y}};
            break;
        case GDK_KEY_PRESS:
            // Left to GTK, which passes the key on to the focused entry; otherwise Backspace in a
            // name would reach the handler as remove.
            if (self->entry_) return FALSE;  // typing a name
            input = {EditInput::Kind::key, {}, 1, keyOf(e->key.keyval)};
            if (input.key == EditKey::none) return FALSE;
            break;
        default:
            return FALSE;
    }
    if (self->handler_) self->handler_(input);
    return TRUE;
}

std::unique_ptr<ShelfEditWindow> GtkShelfEditWindows::create(const Screen& screen) {
    return std::make_unique<GtkShelfEditWindow>(*this, screen);
}

void GtkShelfEditWindows::opened() {
    // With two screens the count goes 0, 1, 2 and the holder is read at 0 only; reading it again
    // could record an editing window instead.
    if (open_++ == 0) previousFocus_ = layers_.keyboardHolder();
}

void GtkShelfEditWindows::closed() {
    if (--open_ == 0) layers_.giveKeyboardBack(std::exchange(previousFocus_, 0));
}

}  // namespace nivora
