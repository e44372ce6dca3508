/*
 * Shows the preferences as a notebook of scrolling pages and reports what the user picks through
 * one callback. fill walks the pages depth first and makes one Bound for each control, tying its
 * widget to a copy of its data; update walks in the same order and refreshes the widgets in place,
 * or calls fill again when the shape string has changed. Signal handlers queue the callback for
 * the main loop, because the change it makes may rebuild the very widget that is signalling.
 * Closing hides the window and drops the thumbnails, which the next show decodes again. Helper
 * threads only decode pictures into memory; widgets and Cairo surfaces are handled on the calling
 * thread.
 */
#include "platform/linux/gtk_preferences_window.hpp"

#include <gtk/gtk.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "base/log.hpp"
#include "render/picture.hpp"

namespace nivora {
namespace {

const Log log{"preferences"};

using Kind = PreferenceControl::Kind;

constexpr int kTileWidth = 176, kTileHeight = 99;  // a 16:9 thumbnail, in logical pixels

// The item of a choice or a slider that is ticked; -1 for none.
int tickedIndex(const PreferenceControl& control) {
    // The first ticked item wins if several are. The -1 suits GTK too: a combo box set to -1 shows
    // nothing chosen.
    for (std::size_t i = 0; i < control.choices.size(); ++i)
        if (control.choices[i].ticked) return int(i);
    return -1;
}

// Writes a letter for the kind and the number of choices, so a control with kind value 0 and three
// choices gives "a3". The parentheses keep a group of two children apart from a group of one child
// followed by a separate control.
void shapeOf(const std::vector<PreferenceControl>& controls, std::string& out) {
    for (const PreferenceControl& c : controls) {
        out += char('a' + int(c.kind));
        out += std::to_string(c.choices.size());
        if (c.kind == Kind::group) {
            out += '(';
            shapeOf(c.children, out);
            out += ')';
        }
    }
}

// What decides whether the widgets can stay: the kinds and counts, not the texts.
std::string shapeOf(const PreferencePages& pages) {
    std::string out;
    for (const PreferencePage& page : pages) {
        // Page titles are part of the shape, unlike control titles: update never touches the tabs,
        // so a renamed page has to be built anew.
        out += page.title + '{';
        shapeOf(page.controls, out);
        out += '}';
    }
    return out;
}

// Holds copies, since the Bound and the owner's callback may have been replaced by the time the
// main loop gets here.
struct Queued {
    std::function<void(const MenuItem&)> chosen;
    MenuItem item;
};

// Runs once the signal is over, since the change it makes may rebuild the window.
void runLater(const std::function<void(const MenuItem&)>& chosen, const MenuItem& item) {
    // At default priority this comes before GTK's own resizing and redrawing, which run at lower
    // ones. The last argument frees the Queued once the source is removed, whether or not it ran.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* queued = static_cast<Queued*>(data);
            queued->chosen(queued->item);
            return G_SOURCE_REMOVE;
        },
        new Queued{chosen, item}, [](gpointer data) { delete static_cast<Queued*>(data); });
}

GtkWidget* labelled(const std::string& title, GtkWidget* control) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    GtkWidget* label = gtk_label_new(title.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    // Ties the label to its control for assistive technology, which then announces the title along
    // with the control.
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
    // The same minimum width in every row lines the controls up in a column; longer titles wrap.
    gtk_widget_set_size_request(label, 220, -1);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), control, TRUE, TRUE, 0);
    return row;
}

// Premultiplied RGBA as Cairo's native-endian premultiplied ARGB.
cairo_surface_t* surfaceOf(const RgbaPicture& picture, int scale) {
    // The caller owns the surface returned. Its pixels are written directly, so Cairo has to be
    // told before, by the flush, and after, by marking it dirty.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are found by Cairo's stride, which may be padded, while the source rows are packed
        // at four bytes a pixel.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        const std::uint8_t* in = picture.rgba.data() + std::size_t(y) * picture.width * 4;
        // The bytes 10, 20, 30, 255 become the word 0xFF0A141E. Building a whole word, not single
        // bytes, gives Cairo's order on either endianness.
        for (int x = 0; x < picture.width; ++x, in += 4)
            row[x] = std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 |
                     std::uint32_t(in[1]) << 8 | in[2];
    }
    cairo_surface_mark_dirty(surface);
    // Makes the size logical: a picture 352 pixels wide at scale 2 is drawn 176 wide, at the
    // screen's full sharpness.
    cairo_surface_set_device_scale(surface, scale, scale);
    return surface;
}

// The current scene's name in bold after a tick, which a screen reader reads too.
void markTile(GtkWidget* name, const MenuItem& scene) {
    const std::string text = scene.ticked ? "\u2713 " + scene.title : scene.title;
    // Both branches escape the title, as an ampersand or angle bracket in it would make the markup
    // invalid. Both results are freed by the same g_free.
    gchar* markup = scene.ticked ? g_markup_printf_escaped("<b>%s</b>", text.c_str())
                                 : g_markup_escape_text(text.c_str(), -1);
    gtk_label_set_markup(GTK_LABEL(name), markup);
    g_free(markup);
    // Climbs from the name to the tile's box and on to the GtkFlowBoxChild around it, which is
    // what takes the keyboard focus. The tile must therefore be in the flow box before this is
    // called.
    GtkWidget* child = gtk_widget_get_parent(gtk_widget_get_parent(name));
    atk_object_set_name(gtk_widget_get_accessible(child), text.c_str());
}

}  // namespace

// Signal handlers receive the Bound's address, so each lives behind a unique_ptr: the vector can
// grow without moving it. It must outlive its widgets' signals.
struct GtkPreferencesWindow::Bound {
    GtkPreferencesWindow* owner;
    // A copy renewed by update, so a handler reports the item as it was last given.
    PreferenceControl control;
    // For a titled combo box or slider this is the control itself, not the row around it, so that
    // update can set its value.
    GtkWidget* widget = nullptr;
    std::vector<GtkWidget*> parts;  // radio buttons, gallery tiles
    gulong handler = 0;             // of widget, or of each part
    // Runs parallel to parts for radio buttons; empty for a gallery, whose one signal is on the
    // flow box.
    std::vector<gulong> partHandlers;
    std::vector<GtkWidget*> images;  // the gallery's
    int sent = -1;                   // the slider's step last chosen
};

GtkPreferencesWindow::GtkPreferencesWindow() = default;

// Destroying the window runs the destroy handler set in build, which clears the bindings and
// thumbnails while the members still exist.
GtkPreferencesWindow::~GtkPreferencesWindow() {
    if (window_) gtk_widget_destroy(window_);
}

void GtkPreferencesWindow::show(const PreferencePages& pages,
                                std::function<void(const MenuItem&)> chosen) {
    // Handlers read this member when they fire, so widgets built by an earlier show report to the
    // new callback.
    chosen_ = std::move(chosen);
    const auto started = std::chrono::steady_clock::now();
    if (window_) {
        // Noted before the window is shown: only a hidden one has lost its thumbnails and counts
        // as an opening worth timing. They return after update, which may have replaced the image
        // widgets.
        const bool hidden = !isOpen();
        update(pages);
        if (hidden) showThumbnails();
        gtk_widget_show(window_);
        gtk_window_present(GTK_WINDOW(window_));
        if (hidden) logTime(started);
        return;
    }
    build();
    fill(pages);
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
    logTime(started);
}

void GtkPreferencesWindow::logTime(std::chrono::steady_clock::time_point started) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    log.info("the preferences window was shown in " + std::to_string(int(ms)) + " ms");
}

void GtkPreferencesWindow::build() {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), "Nivora Preferences");
    gtk_window_set_default_size(GTK_WINDOW(window_), width_, height_);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    // The thumbnails are decoded and drawn at this scale for as long as this window exists.
    scale_ = std::max(1, gtk_widget_get_scale_factor(window_));
    // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
    auto escape = +[](GtkWidget*, GdkEventKey* event, gpointer self) -> gboolean {
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        static_cast<GtkPreferencesWindow*>(self)->close();
        return TRUE;
    };
    // TRUE stops GTK from destroying the window, its usual answer to the close box.
    auto deleted = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<GtkPreferencesWindow*>(self)->close();
        return TRUE;
    };
    g_signal_connect(window_, "key-press-event", G_CALLBACK(escape), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(deleted), this);
    // Resets the object so that the next show builds a new window. With bound_ already empty,
    // dropThumbnails has no image widgets to clear and just releases the surfaces.
    auto destroyed = +[](GtkWidget*, gpointer self) {
        auto* me = static_cast<GtkPreferencesWindow*>(self);
        me->window_ = nullptr;
        me->notebook_ = nullptr;
        me->bound_.clear();  // before the thumbnails, whose images go with the window
        me->shape_.clear();
        me->dropThumbnails();
    };
    auto resized = +[](GtkWidget* window, GdkEvent*, gpointer self) -> gboolean {
        auto* me = static_cast<GtkPreferencesWindow*>(self);
        // Keeps the size current while the window exists, for close to report and for a rebuilt
        // window to start with. FALSE lets GTK handle the event as well.
        gtk_window_get_size(GTK_WINDOW(window), &me->width_, &me->height_);
        return FALSE;
    };
    g_signal_connect(window_, "destroy", G_CALLBACK(destroyed), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(resized), this);
    notebook_ = gtk_notebook_new();
    gtk_notebook_set_scrollable(GTK_NOTEBOOK(notebook_), TRUE);
    gtk_container_add(GTK_CONTAINER(window_), notebook_);
}

// A closed window still exists but is hidden, so the pointer alone does not tell.
bool GtkPreferencesWindow::isOpen() const {
    return window_ && gtk_widget_get_visible(window_);
}

// The size is read when the window is built, so it has to be given before the first show. Both
// sides must pass: 300 by 800 is ignored whole, though the callback is kept all the same.
void GtkPreferencesWindow::remember(WindowSize size, std::function<void(WindowSize)> closed) {
    // A stored size smaller than any window would be is no size the user chose.
    if (size.width >= 320 && size.height >= 240) {
        width_ = size.width;
        height_ = size.height;
    }
    closedAt_ = std::move(closed);
}

// Closing hides the window, so that it shows again at once; only its thumbnails go.
void GtkPreferencesWindow::close() {
    gtk_widget_hide(window_);
    // The size is the one from the last configure event, reported at each closing.
    if (closedAt_) closedAt_({width_, height_});
    dropThumbnails();
    // What the thumbnails and the drawing freed goes back to the system, not to the heap.
    malloc_trim(0);
}

// The thumbnails are worth their memory only while they show.
void GtkPreferencesWindow::dropThumbnails() {
    // The images hold references of their own to the surfaces, so both must let go before the
    // memory is freed.
    for (const auto& bound : bound_)
        for (GtkWidget* image : bound->images) gtk_image_clear(GTK_IMAGE(image));
    for (auto& [picture, surface] : thumbnails_)
        if (surface) cairo_surface_destroy(surface);
    // Forgets the failures as well, stored as null surfaces, so an unreadable picture is tried
    // again at the next opening.
    thumbnails_.clear();
}

void GtkPreferencesWindow::showThumbnails() {
    std::vector<std::filesystem::path> pictures;
    for (const auto& bound : bound_)
        pictures.insert(pictures.end(), bound->control.pictures.begin(),
                        bound->control.pictures.end());
    // Asking for all the pictures in one call lets them share the threads; thumbnail alone would
    // decode them one by one. Children of groups have a Bound too, so no recursion is needed here.
    decodeThumbnails(pictures);
    for (const auto& bound : bound_)
        for (std::size_t i = 0; i < bound->images.size(); ++i)
            if (cairo_surface_t* picture = thumbnail(bound->control.pictures[i]))
                gtk_image_set_from_surface(GTK_IMAGE(bound->images[i]), picture);
}

void GtkPreferencesWindow::fill(const PreferencePages& pages) {
    // A rebuild keeps the user on the same page; a new notebook has none and gives -1.
    const int current = gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook_));
    while (gtk_notebook_get_n_pages(GTK_NOTEBOOK(notebook_)) > 0)
        gtk_notebook_remove_page(GTK_NOTEBOOK(notebook_), -1);
    // Only after the pages are gone, because their widgets' handlers point into these.
    bound_.clear();
    std::vector<std::filesystem::path> pictures;
    // A lambda cannot name itself, so it is handed itself as an argument to descend into groups.
    auto gather = [&pictures](const std::vector<PreferenceControl>& list, auto& self) -> void {
        for (const PreferenceControl& c : list) {
            pictures.insert(pictures.end(), c.pictures.begin(), c.pictures.end());
            self(c.children, self);
        }
    };
    for (const PreferencePage& page : pages) gather(page.controls, gather);
    // Before the widgets are made, so that each gallery finds its pictures ready.
    decodeThumbnails(pictures);
    for (const PreferencePage& page : pages) {
        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
        g_object_set(column, "margin", 18, nullptr);
        for (const PreferenceControl& control : page.controls)
            gtk_box_pack_start(GTK_BOX(column), widgetFor(control), FALSE, FALSE, 0);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        // Without sideways scrolling the page takes the window's width, and long texts wrap.
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                       GTK_POLICY_AUTOMATIC);
        gtk_container_add(GTK_CONTAINER(scrolled), column);
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook_), scrolled,
                                 gtk_label_new(page.title.c_str()));
    }
    shape_ = shapeOf(pages);
    // First shown, then switched: a notebook refuses to turn to a page whose child is not visible.
    gtk_widget_show_all(notebook_);
    if (current >= 0) gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook_), current);
}

GtkWidget* GtkPreferencesWindow::widgetFor(const PreferenceControl& control) {
    // Added before any child's, which gives the parent-first order that update counts on to match
    // controls with widgets.
    bound_.push_back(std::make_unique<Bound>(Bound{this, control, nullptr, {}, 0, {}, {}, -1}));
    Bound* bound = bound_.back().get();
    switch (control.kind) {
        case Kind::gallery:
            return gallery(control);
        case Kind::choice: {
            if (control.title.empty()) {
                // Untitled choices show every one, each named by its own label.
                GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
                GSList* group = nullptr;
                for (const MenuItem& item : control.choices) {
                    GtkWidget* radio = gtk_radio_button_new_with_label(group, item.title.c_str());
                    // The list's head changes with each button added, so it is fetched afresh for
                    // the next one.
                    group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(radio));
                    // Set before the handlers are connected, so filling the window reports nothing
                    // as the user's choice.
                    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radio), item.ticked);
                    bound->parts.push_back(radio);
                    gtk_box_pack_start(GTK_BOX(box), radio, FALSE, FALSE, 0);
                }
                auto toggled = +[](GtkToggleButton* radio, gpointer data) {
                    auto* b = static_cast<Bound*>(data);
                    // Choosing one radio button also switches the former one off, and that signal
                    // is ignored; otherwise a single click would report twice.
                    if (!gtk_toggle_button_get_active(radio)) return;
                    for (std::size_t i = 0; i < b->parts.size(); ++i)
                        if (b->parts[i] == GTK_WIDGET(radio))
                            runLater(b->owner->chosen_, b->control.choices[i]);
                };
                for (GtkWidget* radio : bound->parts)
                    bound->partHandlers.push_back(
                        g_signal_connect(radio, "toggled", G_CALLBACK(toggled), bound));
                bound->widget = box;
                return box;
            }
            GtkWidget* combo = gtk_combo_box_text_new();
            for (const MenuItem& item : control.choices)
                gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), item.title.c_str());
            gtk_combo_box_set_active(GTK_COMBO_BOX(combo), tickedIndex(control));
            auto changed = +[](GtkComboBox* box, gpointer data) {
                auto* b = static_cast<Bound*>(data);
                const int i = gtk_combo_box_get_active(box);
                // The index is -1 when nothing is chosen.
                if (i >= 0 && std::size_t(i) < b->control.choices.size())
                    runLater(b->owner->chosen_, b->control.choices[std::size_t(i)]);
            };
            bound->handler = g_signal_connect(combo, "changed", G_CALLBACK(changed), bound);
            bound->widget = combo;
            return labelled(control.title, combo);
        }
        case Kind::slider: {
            // The values must not be empty and must ascend, as GTK wants the low end below the
            // high one. They run parallel to choices.
            const double low = control.values.front(), high = control.values.back();
            // Taken from the first gap: 0.5, 0.75, 1 gives steps of 0.25. Unevenly spaced values
            // are handled by the search for the nearest when the slider moves.
            const double step = control.values.size() > 1 ? control.values[1] - low : 1;
            GtkWidget* scale =
                gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, low, high, step);
            gtk_scale_set_digits(GTK_SCALE(scale), 2);
            const int ticked = tickedIndex(control);
            bound->sent = ticked;
            if (ticked >= 0) gtk_range_set_value(GTK_RANGE(scale), control.values[ticked]);
            auto moved = +[](GtkRange* range, gpointer data) {
                auto* b = static_cast<Bound*>(data);
                const double v = gtk_range_get_value(range);
                // With values 0.5, 1 and 2, a slider at 1.4 picks 1, being 0.4 away against 0.6.
                // On a tie the earlier value stays.
                int nearest = 0;
                for (std::size_t i = 1; i < b->control.values.size(); ++i)
                    if (std::abs(b->control.values[i] - v) <
                        std::abs(b->control.values[std::size_t(nearest)] - v))
                        nearest = int(i);
                // A drag sends many changes; one is reported only when the nearest value becomes a
                // different one.
                if (nearest == b->sent) return;
                b->sent = nearest;
                runLater(b->owner->chosen_, b->control.choices[std::size_t(nearest)]);
            };
            bound->handler = g_signal_connect(scale, "value-changed", G_CALLBACK(moved), bound);
            bound->widget = scale;
            return labelled(control.title, scale);
        }
        case Kind::onOff: {
            GtkWidget* check = gtk_check_button_new_with_label(control.title.c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), control.item.ticked);
            auto toggled = +[](GtkToggleButton*, gpointer data) {
                auto* b = static_cast<Bound*>(data);
                // The new state is not passed on: ticking and unticking report the same item.
                runLater(b->owner->chosen_, b->control.item);
            };
            bound->handler = g_signal_connect(check, "toggled", G_CALLBACK(toggled), bound);
            bound->widget = check;
            return check;
        }
        case Kind::button: {
            GtkWidget* button = gtk_button_new_with_label(control.title.c_str());
            gtk_widget_set_halign(button, GTK_ALIGN_START);
            gtk_widget_set_sensitive(button, control.item.enabled);
            auto clicked = +[](GtkButton*, gpointer data) {
                auto* b = static_cast<Bound*>(data);
                runLater(b->owner->chosen_, b->control.item);
            };
            bound->handler = g_signal_connect(button, "clicked", G_CALLBACK(clicked), bound);
            bound->widget = button;
            return button;
        }
        case Kind::text: {
            GtkWidget* label = gtk_label_new(control.title.c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0);
            gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
            gtk_style_context_add_class(gtk_widget_get_style_context(label), "dim-label");
            bound->widget = label;
            return label;
        }
        case Kind::group: {
            GtkWidget* frame = gtk_frame_new(control.title.c_str());
            GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
            g_object_set(column, "margin", 12, nullptr);
            for (const PreferenceControl& child : control.children)
                gtk_box_pack_start(GTK_BOX(column), widgetFor(child), FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(frame), column);
            // Set after the children were added; the pointer still holds, because the vector moves
            // just its unique_ptrs.
            bound->widget = frame;
            return frame;
        }
    }
    return gtk_label_new("");
}

GtkWidget* GtkPreferencesWindow::gallery(const PreferenceControl& control) {
    // Relies on widgetFor having added this gallery's Bound last.
    Bound* bound = bound_.back().get();
    GtkWidget* flow = gtk_flow_box_new();
    // The current scene is marked on its name: a selection would follow the keyboard's cursor.
    gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(flow), GTK_SELECTION_NONE);
    gtk_flow_box_set_activate_on_single_click(GTK_FLOW_BOX(flow), TRUE);
    gtk_flow_box_set_homogeneous(GTK_FLOW_BOX(flow), TRUE);
    gtk_flow_box_set_max_children_per_line(GTK_FLOW_BOX(flow), 8);
    for (std::size_t i = 0; i < control.choices.size(); ++i) {
        const MenuItem& scene = control.choices[i];
        GtkWidget* tile = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
        // A missing picture leaves a plain tile of the same size, named below.
        GtkWidget* image = gtk_image_new();
        gtk_widget_set_size_request(image, kTileWidth, kTileHeight);
        // Needs a picture path for each choice, as at throws when there are fewer; an empty path
        // is allowed.
        if (cairo_surface_t* picture = thumbnail(control.pictures.at(i)))
            gtk_image_set_from_surface(GTK_IMAGE(image), picture);
        GtkWidget* frame = gtk_frame_new(nullptr);
        gtk_container_add(GTK_CONTAINER(frame), image);
        gtk_box_pack_start(GTK_BOX(tile), frame, FALSE, FALSE, 0);
        bound->images.push_back(image);
        GtkWidget* name = gtk_label_new(nullptr);
        gtk_label_set_ellipsize(GTK_LABEL(name), PANGO_ELLIPSIZE_END);
        gtk_box_pack_start(GTK_BOX(tile), name, FALSE, FALSE, 0);
        // The flow box wraps the tile in a GtkFlowBoxChild. The tooltip below and markTile both
        // look for that parent, so they come after.
        gtk_flow_box_insert(GTK_FLOW_BOX(flow), tile, -1);
        gtk_widget_set_tooltip_text(gtk_widget_get_parent(tile), scene.title.c_str());
        // The parts of a gallery are the name labels, which update marks again.
        bound->parts.push_back(name);
        markTile(name, scene);
    }
    auto activated = +[](GtkFlowBox*, GtkFlowBoxChild* child, gpointer data) {
        auto* b = static_cast<Bound*>(data);
        // Tiles are neither sorted nor filtered, so a child's position is its choice's index.
        const int i = gtk_flow_box_child_get_index(child);
        if (i >= 0 && std::size_t(i) < b->control.choices.size())
            runLater(b->owner->chosen_, b->control.choices[std::size_t(i)]);
    };
    bound->handler = g_signal_connect(flow, "child-activated", G_CALLBACK(activated), bound);
    bound->widget = flow;
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    GtkWidget* title = gtk_label_new(control.title.c_str());
    gtk_label_set_xalign(GTK_LABEL(title), 0);
    gtk_box_pack_start(GTK_BOX(column), title, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), flow, FALSE, FALSE, 0);
    return column;
}

// The tiles' pictures not yet at hand, decoded on a few threads at once: one after another
// they were most of an opening's time.
void GtkPreferencesWindow::decodeThumbnails(std::vector<std::filesystem::path> pictures) {
    // Duplicates are removed after sorting: a path decoded twice would overwrite its first surface
    // in the map without releasing it.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    // Pictures that failed count as at hand and are not read again while the thumbnails are kept.
    std::erase_if(pictures, [this](const std::filesystem::path& picture) {
        return picture.empty() || thumbnails_.count(picture);
    });
    // Each picture has its own slot and the vector is not resized during the work, so the threads
    // can write without a lock.
    std::vector<std::optional<RgbaPicture>> decoded(pictures.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each thread takes the next free index until none is left, so slow pictures do not hold
        // up the rest. At scale 2 they are read 352 pixels wide.
        for (std::size_t i; (i = next++) < pictures.size();)
            decoded[i] = readScaledPicture(pictures[i], kTileWidth * scale_);
    };
    std::vector<std::jthread> helpers;
    // One helper for every four pictures, up to three: 3 pictures start none, 8 start two, 12 or
    // more start three. The calling thread decodes too.
    const std::size_t threads = std::min<std::size_t>(3, pictures.size() / 4);
    for (std::size_t t = 0; t < threads; ++t) helpers.emplace_back(work);
    work();
    // Destroying a jthread joins it, so every result is complete before the loop below reads it.
    helpers.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!decoded[i]) log.warning("the picture " + pictures[i].string() + " could not be read");
        thumbnails_[pictures[i]] = decoded[i] ? surfaceOf(*decoded[i], scale_) : nullptr;
    }
}

// The map keeps ownership, so the pointer is good until dropThumbnails. Null means an empty path
// or an unreadable picture.
cairo_surface_t* GtkPreferencesWindow::thumbnail(const std::filesystem::path& picture) {
    if (!thumbnails_.count(picture)) decodeThumbnails({picture});
    auto it = thumbnails_.find(picture);
    return it == thumbnails_.end() ? nullptr : it->second;
}

void GtkPreferencesWindow::update(const PreferencePages& pages) {
    if (!window_) return;
    if (shapeOf(pages) != shape_) {
        fill(pages);
        return;
    }
    std::vector<const PreferenceControl*> controls;
    // Must visit controls exactly as widgetFor made them, parents first and children only for
    // groups, or data would reach the wrong widget.
    auto flatten = [&controls](const std::vector<PreferenceControl>& list, auto& self) -> void {
        for (const PreferenceControl& c : list) {
            controls.push_back(&c);
            if (c.kind == Kind::group) self(c.children, self);
        }
    };
    for (const PreferencePage& page : pages) flatten(page.controls, flatten);
    for (std::size_t n = 0; n < controls.size() && n < bound_.size(); ++n) {
        Bound& b = *bound_[n];
        // The old tick and pictures are taken before the copy is overwritten, to tell what has
        // changed.
        const int before = tickedIndex(b.control);
        const std::vector<std::filesystem::path> pictures = std::move(b.control.pictures);
        b.control = *controls[n];
        const int ticked = tickedIndex(b.control);
        // Setting a widget from code emits the same signals as the user does; unblocked, each
        // update would be reported back as a choice. Radio buttons, texts and groups have no
        // handler here.
        if (b.handler) g_signal_handler_block(b.widget, b.handler);
        for (std::size_t i = 0; i < b.partHandlers.size(); ++i)
            g_signal_handler_block(b.parts[i], b.partHandlers[i]);
        switch (b.control.kind) {
            case Kind::gallery:
                for (std::size_t i = 0; i < b.parts.size(); ++i)
                    markTile(b.parts[i], b.control.choices[i]);
                // The globe's tile shows the scene chosen.
                for (std::size_t i = 0; i < b.images.size(); ++i)
                    if (i < pictures.size() && pictures[i] != b.control.pictures[i])
                        if (cairo_surface_t* picture = thumbnail(b.control.pictures[i]))
                            gtk_image_set_from_surface(GTK_IMAGE(b.images[i]), picture);
                // Said for whoever follows the window without a screen reader.
                if (ticked >= 0 && ticked != before) {
                    const MenuItem& marked = b.control.choices[std::size_t(ticked)];
                    log.info(std::string("the preferences window marks the ") +
                             (marked.action == "scene" ? "scene" : "look") + " \"" + marked.title +
                             "\"");
                }
                break;
            case Kind::choice:
                // A radio button that is the active one ignores being set to off. When the tick
                // moves from the first to the second, the first call does nothing and the second
                // switches both.
                if (b.parts.empty())
                    gtk_combo_box_set_active(GTK_COMBO_BOX(b.widget), ticked);
                else
                    for (std::size_t i = 0; i < b.parts.size(); ++i)
                        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.parts[i]),
                                                     b.control.choices[i].ticked);
                break;
            case Kind::slider:
                // The next move is compared with the value set here, so dragging back to the
                // former one is reported.
                b.sent = ticked;
                if (ticked >= 0)
                    gtk_range_set_value(GTK_RANGE(b.widget), b.control.values[std::size_t(ticked)]);
                break;
            case Kind::onOff:
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b.widget), b.control.item.ticked);
                gtk_button_set_label(GTK_BUTTON(b.widget), b.control.title.c_str());
                break;
            case Kind::button:
                gtk_button_set_label(GTK_BUTTON(b.widget), b.control.title.c_str());
                gtk_widget_set_sensitive(b.widget, b.control.item.enabled);
                break;
            case Kind::text:
                gtk_label_set_text(GTK_LABEL(b.widget), b.control.title.c_str());
                break;
            case Kind::group:
                gtk_frame_set_label(GTK_FRAME(b.widget), b.control.title.c_str());
                break;
        }
        // Blocks are counted, so each one above needs its match here before the next control.
        if (b.handler) g_signal_handler_unblock(b.widget, b.handler);
        for (std::size_t i = 0; i < b.partHandlers.size(); ++i)
            g_signal_handler_unblock(b.parts[i], b.partHandlers[i]);
    }
}

}  // namespace nivora
