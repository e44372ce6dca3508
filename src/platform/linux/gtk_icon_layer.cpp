/*
 * Shows desktop icons in a window of their own and turns its mouse, key and drag events into layer
 * input. The last picture given to show() is kept and repainted from there, directly or on GTK's
 * draw signal. With a compositing manager the window is transparent around the icons; without one
 * it is cut to their shape. Events go through one handler that translates them and passes them to
 * the registered callback. While a name is being edited, a text entry sits on top and takes the
 * keys, and finishEdit() is the one way the edit ends and its callback is answered.
 */
#include "platform/linux/gtk_icon_layer.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cmath>

#include "base/log.hpp"
#include "desktop/icon_grid.hpp"
#include "platform/linux/atk_icons.hpp"
#include "platform/linux/gtk_menu_builder.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

// Keypad keys count as their main counterparts. A result of none sends the key on to typedText(),
// so a plain "c" is type-ahead while Control+C copies.
LayerKey keyOf(const GdkEventKey& key) {
    switch (key.keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return LayerKey::open;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return LayerKey::remove;
        case GDK_KEY_Escape:
            return LayerKey::escape;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return LayerKey::up;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return LayerKey::down;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return LayerKey::left;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return LayerKey::right;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return LayerKey::home;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return LayerKey::end;
        case GDK_KEY_space:
            return LayerKey::toggle;
        case GDK_KEY_F2:
            return LayerKey::rename;
        // Both cases are listed because Shift and Caps Lock change the key value.
        case GDK_KEY_a:
        case GDK_KEY_A:
            return key.state & GDK_CONTROL_MASK ? LayerKey::selectAll : LayerKey::none;
        case GDK_KEY_z:
        case GDK_KEY_Z:
            return key.state & GDK_CONTROL_MASK ? LayerKey::undo : LayerKey::none;
        case GDK_KEY_x:
        case GDK_KEY_X:
            return key.state & GDK_CONTROL_MASK ? LayerKey::cut : LayerKey::none;
        case GDK_KEY_c:
        case GDK_KEY_C:
            return key.state & GDK_CONTROL_MASK ? LayerKey::copy : LayerKey::none;
        case GDK_KEY_v:
        case GDK_KEY_V:
            return key.state & GDK_CONTROL_MASK ? LayerKey::paste : LayerKey::none;
        default:
            return LayerKey::none;
    }
}

// The Menu key, or Shift+F10 for keyboards without one.
bool asksForMenu(const GdkEventKey& key) {
    return key.keyval == GDK_KEY_Menu || (key.keyval == GDK_KEY_F10 && key.state & GDK_SHIFT_MASK);
}

// The characters of a key typed without Control or Alt, for type-ahead; empty for others.
std::string typedText(const GdkEventKey& key) {
    if (key.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return {};
    // Zero for keys that stand for no character, such as the function keys.
    const gunichar character = gdk_keyval_to_unicode(key.keyval);
    if (!character || !g_unichar_isprint(character) || g_unichar_isspace(character)) return {};
    // The conversion writes at most 6 bytes and no terminator; the zeroed buffer supplies it.
    char text[8] = {};
    g_unichar_to_utf8(character, text);
    return text;
}

// The titles of a menu's rows, for the log.
std::string titles(const Menu& menu) {
    std::string out;
    for (const MenuItem& item : menu) {
        if (item.kind == MenuItem::Kind::separator) continue;
        if (!out.empty()) out += ", ";
        out += item.title;
    }
    return out;
}

}  // namespace

GtkIconLayerWindow::GtkIconLayerWindow(DesktopLayers& layers, const Rect& frame)
    : painter_([this] { paintNow(); }),
      layers_(layers),
      frame_(frame),
      window_(layers.newWindow("Nivora desktop icons", DesktopLevel::icons, frame,
                               KeyboardUse::onClick)) {
    // Built here rather than in the initialiser list, since it connects to a window that must
    // already exist.
    drops_.emplace(
        window_, frame, [this](const LayerInput& input) { send(input); },
        [this](const LayerDrop& drop) {
            if (dropHandler_) dropHandler_(drop);
        });
    // Clear only under a compositing manager: without one the clear pixels of a window with
    // alpha show black. The layer is built again when compositing starts or stops.
    GdkScreen* screen = gtk_widget_get_screen(window_);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    if (rgba && gdk_screen_is_composited(screen)) gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
    gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_POINTER_MOTION_MASK | GDK_KEY_PRESS_MASK |
                                       GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(window_, "draw", G_CALLBACK(&GtkIconLayerWindow::draw), this);
    fixed_ = newIconArea();
    gtk_container_add(GTK_CONTAINER(window_), fixed_);
    gtk_widget_show(fixed_);
    // A picture shown before the window is on screen is skipped by paintNow(), so it is painted
    // once the window is mapped.
    auto mapped = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<GtkIconLayerWindow*>(self)->paintNow();
        return FALSE;
    };
    g_signal_connect_after(window_, "map-event", G_CALLBACK(mapped), this);
    for (const char* name :
         {"button-press-event", "button-release-event", "motion-notify-event", "key-press-event"})
        g_signal_connect(window_, name, G_CALLBACK(&GtkIconLayerWindow::event), this);
}

GtkIconLayerWindow::~GtkIconLayerWindow() {
    // Destroying the window takes the editor with it, and the focus it loses then must not call
    // finishEdit() on a half-destroyed object. The pending edit gets no answer.
    if (editor_) g_signal_handlers_disconnect_by_data(editor_, this);
    // Its destructor still uses the window, so it goes first.
    drops_.reset();
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkIconLayerWindow::show(const LayerPicture& picture) {
    // A copy, because later repaints happen when the caller's picture may be gone.
    picture_ = picture;
    if (!gtk_widget_get_visible(window_)) gtk_widget_show(window_);
    // The shape follows the icons, so it is cut anew for each picture.
    if (!gdk_screen_is_composited(gtk_widget_get_screen(window_))) cutToIcons();
    paintNow();
    showIcons(fixed_, picture_, {frame_.x, frame_.y});
}

// Painted at once rather than on GTK's frame clock, whose idle-priority redraws wait behind a
// busy main loop (the globe's frame timer).
void GtkIconLayerWindow::paintNow() {
    GdkWindow* own = gtk_widget_get_window(window_);
    // There is no GDK window before realization, and nothing to paint on until it and its parents
    // are mapped.
    if (!own || !gdk_window_is_viewable(own)) return;
    const cairo_rectangle_int_t whole{0, 0, gdk_window_get_width(own), gdk_window_get_height(own)};
    cairo_region_t* region = cairo_region_create_rectangle(&whole);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(own, region);
    // The same function serves GTK's draw signal, so both routes paint alike.
    draw(window_, gdk_drawing_context_get_cairo_context(context), this);
    gdk_window_end_draw_frame(own, context);
    cairo_region_destroy(region);
}

// With no compositing manager the layer has no alpha: it is cut down to the pixels the icons
// paint (and the band), so that the wallpaper shows everywhere else, around each icon too.
void GtkIconLayerWindow::cutToIcons() {
    // A new image surface starts fully transparent, so what the painter leaves untouched stays out
    // of the shape.
    cairo_surface_t* painted =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(frame_.width), int(frame_.height));
    cairo_t* cr = cairo_create(painted);
    painter_.paint(cr, picture_);
    cairo_destroy(cr);
    // GDK counts the pixels that are more than half opaque. The band is therefore added below as a
    // whole box, however faint its fill.
    cairo_region_t* shape = gdk_cairo_region_create_from_surface(painted);
    cairo_surface_destroy(painted);
    auto add = [&](const Rect& r) {
        // The origin is cut to whole pixels, and the extra one makes up for it: x 10.6 and width
        // 20.2 give a box from 10 to 32, which covers the true right edge at 30.8.
        const cairo_rectangle_int_t box{int(r.x), int(r.y), int(std::ceil(r.width)) + 1,
                                        int(std::ceil(r.height)) + 1};
        cairo_region_union_rectangle(shape, &box);
    };
    if (picture_.band) add(*picture_.band);
    // The editor is a widget that the painter does not draw, so without this it would be cut away.
    if (editor_) add(editorFrame_);
    gtk_widget_shape_combine_region(window_, shape);
    cairo_region_destroy(shape);
}

void GtkIconLayerWindow::onInput(std::function<void(const LayerInput&)> handler) {
    handler_ = std::move(handler);
}

void GtkIconLayerWindow::onDrop(std::function<void(const LayerDrop&)> handler) {
    dropHandler_ = std::move(handler);
}

void GtkIconLayerWindow::carry(const std::vector<std::filesystem::path>& entries) {
    drops_->carry(entries);
}

gboolean GtkIconLayerWindow::draw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* self = static_cast<GtkIconLayerWindow*>(data);
    cairo_save(cr);
    // Replaces the pixels instead of blending: painting a clear colour over the old picture in the
    // default mode would change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    self->painter_.paint(cr, self->picture_);
    // The return value below stops GTK's own drawing of the children, so the editor has to be
    // drawn here.
    if (self->editor_) gtk_container_propagate_draw(GTK_CONTAINER(self->window_), self->fixed_, cr);
    return TRUE;
}

void GtkIconLayerWindow::send(LayerInput input) {
    if (handler_) handler_(input);
}

// Here `at` is relative to the window, unlike the global points in the input sent out. Without it
// the menu opens at the pointer.
void GtkIconLayerWindow::popUp(const Menu& menu, std::optional<Point> at,
                               std::function<void(const MenuItem&)> chosen) {
    log.info("A context menu opened: " + titles(menu));
    GtkWidget* shown = buildGtkMenu(menu, chosen);
    gtk_menu_attach_to_widget(GTK_MENU(shown), window_, nullptr);
    // Gone once closed; an item's choice is queued before, and runs after.
    g_signal_connect(shown, "deactivate", G_CALLBACK(+[](GtkMenuShell* closed, gpointer) {
                         // Put off to an idle call, because GTK is still working with the menu
                         // while it emits this signal.
                         g_idle_add(
                             [](gpointer widget) -> gboolean {
                                 gtk_widget_destroy(GTK_WIDGET(widget));
                                 return G_SOURCE_REMOVE;
                             },
                             closed);
                     }),
                     nullptr);
    if (!at) {
        gtk_menu_popup_at_pointer(GTK_MENU(shown), nullptr);
    } else {
        const GdkRectangle spot{int(at->x), int(at->y), 1, 1};
        gtk_menu_popup_at_rect(GTK_MENU(shown), gtk_widget_get_window(window_), &spot,
                               GDK_GRAVITY_SOUTH_EAST, GDK_GRAVITY_NORTH_WEST, nullptr);
    }
    // Gives the arrow keys a starting row; rows that cannot be chosen are skipped.
    gtk_menu_shell_select_first(GTK_MENU_SHELL(shown), TRUE);
}

// Handed on with its release, which would otherwise come to the layer.
void GtkIconLayerWindow::passToWindowManager() {
    // Works when called while a button press is being handled; with another event, or none,
    // nothing is passed. The button is remembered only if the press was taken, so that event() can
    // send its release the same way.
    GdkEvent* current = gtk_get_current_event();
    if (!current) return;
    if (current->type == GDK_BUTTON_PRESS && layers_.passDown(current->button))
        passedButton_ = current->button.button;
    gdk_event_free(current);
}

void GtkIconLayerWindow::editName(Point centre, const std::string& name, std::size_t selected,
                                  std::function<void(std::optional<std::string>)> done) {
    // An edit still open is cancelled, and its callback hears that before the new one is stored.
    // The other order would lose the new callback, as finishEdit() clears it.
    if (editor_) finishEdit(false);
    edited_ = std::move(done);
    editor_ = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(editor_), name.c_str());
    gtk_entry_set_alignment(GTK_ENTRY(editor_), 0.5);
    gtk_entry_set_width_chars(GTK_ENTRY(editor_), 16);
    // Centred under the icon: a centre x of 200 puts the 180 wide field from 110 to 290. These are
    // window coordinates.
    editorFrame_ = {centre.x - 90, centre.y + kIconSize / 2 + 2, 180, 34};
    gtk_widget_set_size_request(editor_, int(editorFrame_.width), -1);
    gtk_fixed_put(GTK_FIXED(fixed_), editor_, int(editorFrame_.x), int(editorFrame_.y));
    gtk_widget_show(editor_);
    // Comes before the selection is set, as an entry taking the focus may select its whole text.
    gtk_widget_grab_focus(editor_);
    // The name without its extension selected, as file managers do.
    const std::string stem = name.substr(0, std::min(selected, name.size()));
    // `selected` counts bytes but GTK counts characters: for "café.txt" with 5 bytes selected, the
    // stem "café" gives 4.
    gtk_editable_select_region(GTK_EDITABLE(editor_), 0,
                               gint(g_utf8_strlen(stem.c_str(), gssize(stem.size()))));
    // Enter commits the name.
    g_signal_connect(editor_, "activate", G_CALLBACK(+[](GtkEntry*, gpointer self) {
                         static_cast<GtkIconLayerWindow*>(self)->finishEdit(true);
                     }),
                     this);
    // Escape cancels. Returning TRUE keeps the key from the entry; other keys go on to it.
    g_signal_connect(editor_, "key-press-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer self) -> gboolean {
                         if (key->keyval != GDK_KEY_Escape) return FALSE;
                         static_cast<GtkIconLayerWindow*>(self)->finishEdit(false);
                         return TRUE;
                     }),
                     this);
    // Losing the focus commits, and FALSE lets the entry do its own work for the event.
    g_signal_connect(editor_, "focus-out-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         static_cast<GtkIconLayerWindow*>(self)->finishEdit(true);
                         return FALSE;
                     }),
                     this);
    // Cut again so that the shape takes in the editor.
    if (!gdk_screen_is_composited(gtk_widget_get_screen(window_))) cutToIcons();
    paintNow();
}

// Ends the edit and answers its callback with the text, or with nothing when cancelled. Without an
// open edit it does nothing, so calling it twice is harmless.
void GtkIconLayerWindow::finishEdit(bool commit) {
    if (!editor_) return;
    GtkWidget* editor = editor_;
    // Cleared before anything else, so that a nested call returns at once and painting no longer
    // counts the editor in.
    editor_ = nullptr;
    std::optional<std::string> name;
    if (commit) name = gtk_entry_get_text(GTK_ENTRY(editor));
    // Disconnected before hiding, which takes the focus away and would otherwise report a commit.
    g_signal_handlers_disconnect_by_data(editor, this);
    gtk_widget_hide(editor);
    // Gone once its own signal has returned.
    g_idle_add(
        [](gpointer widget) -> gboolean {
            gtk_widget_destroy(GTK_WIDGET(widget));
            return G_SOURCE_REMOVE;
        },
        editor);
    // Moved out before the call, so that the callback can itself start a new edit without its
    // handler being overwritten here.
    auto done = std::move(edited_);
    edited_ = nullptr;
    paintNow();
    if (done) done(std::move(name));
}

// Translates one GTK event into one LayerInput. FALSE leaves the event to GTK's further handling;
// TRUE ends it here.
gboolean GtkIconLayerWindow::event(GtkWidget*, GdkEvent* e, gpointer data) {
    auto* self = static_cast<GtkIconLayerWindow*>(data);
    auto at = [&](double x, double y) { return Point{self->frame_.x + x, self->frame_.y + y}; };
    LayerInput input;
    // While a name is edited its editor has the keys; a click elsewhere ends the edit.
    if (self->editor_) {
        // Left unhandled, the key goes on to the focused entry.
        if (e->type == GDK_KEY_PRESS) return FALSE;
        // The click is not used up: it goes on below as an ordinary press, after the name has been
        // committed.
        if (e->type == GDK_BUTTON_PRESS) self->finishEdit(true);
    }
    switch (e->type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_BUTTON_RELEASE: {
            const GdkEventButton& b = e->button;
            // The press went down to the window manager, so its release must follow, and the layer
            // does not see it. Zero stands for no such button.
            if (e->type == GDK_BUTTON_RELEASE && b.button == self->passedButton_) {
                self->passedButton_ = 0;
                self->layers_.passDown(b);
                return TRUE;
            }
            if (b.button == 2 && e->type == GDK_BUTTON_PRESS) {
                input.kind = LayerInput::Kind::press;
                input.button = 2;
                input.at = at(b.x, b.y);
                break;
            }
            // The menu opens on the press, and the window asks for the keyboard so that keys reach
            // it.
            if (b.button == 3 && e->type == GDK_BUTTON_PRESS) {
                input.kind = LayerInput::Kind::menu;
                input.at = at(b.x, b.y);
                self->layers_.keyboardOnClick(self->window_, b.time);
                break;
            }
            // Further buttons end here, as do the releases and double clicks of the middle and
            // right ones.
            if (b.button != 1) return FALSE;
            input.kind =
                e->type == GDK_BUTTON_RELEASE ? LayerInput::Kind::release : LayerInput::Kind::press;
            // GTK sends the double click in addition to the second plain press, so the layer sees
            // a press with 1 click and then another with 2.
            input.clicks = e->type == GDK_2BUTTON_PRESS ? 2 : 1;
            input.at = at(b.x, b.y);
            input.control = b.state & GDK_CONTROL_MASK;
            input.shift = b.state & GDK_SHIFT_MASK;
            if (e->type == GDK_BUTTON_PRESS) self->layers_.keyboardOnClick(self->window_, b.time);
            break;
        }
        case GDK_MOTION_NOTIFY:
            // Plain hovering is dropped; motion matters while the left button is held, for
            // dragging icons or the band.
            if (!(e->motion.state & GDK_BUTTON1_MASK)) return FALSE;
            input.kind = LayerInput::Kind::motion;
            input.at = at(e->motion.x, e->motion.y);
            break;
        case GDK_KEY_PRESS:
            input.control = e->key.state & GDK_CONTROL_MASK;
            input.shift = e->key.state & GDK_SHIFT_MASK;
            if (asksForMenu(e->key)) {
                input.kind = LayerInput::Kind::menu;
                // No point is set, so this flag tells the layer that the menu was not asked for at
                // a pointer position.
                input.keyboard = true;
                break;
            }
            input.kind = LayerInput::Kind::key;
            input.key = keyOf(e->key);
            // Commands come first. What is left is tried as typed text, and a key with neither
            // meaning goes back to GTK.
            if (input.key != LayerKey::none) break;
            input.text = typedText(e->key);
            if (input.text.empty()) return FALSE;
            input.kind = LayerInput::Kind::text;
            break;
        default:
            return FALSE;
    }
    self->send(input);
    return TRUE;
}

std::unique_ptr<IconLayerWindow> GtkIconLayerWindows::create(const Screen& screen) {
    return std::make_unique<GtkIconLayerWindow>(layers_, screen.frame);
}

}  // namespace nivora
