/*
 * Carries files in and out of an icon layer window by GTK drag and drop. A drag out starts in
 * carry(), which keeps the URIs until the receiving side asks for them, and its end is reported as
 * input. A drag from another program is answered while it moves, its data is requested at the
 * drop, and the files are reported once that data arrives. A drag that began in this program skips
 * the data transfer: its moves and its drop become the motion and release input of an ordinary
 * mouse drag.
 */
#include "platform/linux/gtk_icon_drops.hpp"

namespace nivora {
namespace {

constexpr GdkDragAction kActions =
    GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);

// A drag started by the program itself: its own icons moving on the layer.
bool ours(GdkDragContext* context) {
    return gtk_drag_get_source_widget(context) != nullptr;
}

// The drop signals carry no modifier state, so the drag's device is asked for it. Without a device
// no key counts as held.
GdkModifierType keysHeld(GtkWidget* widget, GdkDragContext* context) {
    GdkModifierType mask = GdkModifierType(0);
    GdkDevice* device = gdk_drag_context_get_device(context);
    if (device)
        gdk_window_get_device_position(gtk_widget_get_window(widget), device, nullptr, nullptr,
                                       &mask);
    return mask;
}

}  // namespace

IconDrops::IconDrops(GtkWidget* window, const Rect& frame,
                     std::function<void(const LayerInput&)> input,
                     std::function<void(const LayerDrop&)> dropped)
    : window_(window),
      frame_(frame),
      input_(std::move(input)),
      dropped_(std::move(dropped)),
      targets_(gtk_target_list_new(nullptr, 0)) {
    gtk_target_list_add_uri_targets(targets_, 0);
    // No default handling is asked for, so the handlers below must themselves answer each motion
    // with a status and each drop with a finish.
    gtk_drag_dest_set(window_, GtkDestDefaults(0), nullptr, 0, kActions);
    gtk_drag_dest_set_target_list(window_, targets_);
    g_signal_connect(window_, "drag-data-get", G_CALLBACK(&IconDrops::dataGet), this);
    g_signal_connect(window_, "drag-end", G_CALLBACK(&IconDrops::ended), this);
    g_signal_connect(window_, "drag-motion", G_CALLBACK(&IconDrops::motion), this);
    g_signal_connect(window_, "drag-drop", G_CALLBACK(&IconDrops::dropped), this);
    g_signal_connect(window_, "drag-data-received", G_CALLBACK(&IconDrops::received), this);
}

IconDrops::~IconDrops() {
    // The window belongs to the caller and may outlive this object, so no signal may keep a
    // pointer to it.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_drag_dest_unset(window_);
    gtk_target_list_unref(targets_);
}

void IconDrops::carry(const std::vector<std::filesystem::path>& entries) {
    carried_.clear();
    for (const auto& entry : entries)
        if (gchar* uri = g_filename_to_uri(entry.c_str(), nullptr, nullptr)) {
            // An entry that cannot be written as a URI is left out, and the rest still go.
            carried_.emplace_back(uri);
            g_free(uri);
        }
    // This is a copy to be freed here, and null when no event is in progress.
    GdkEvent* event = gtk_get_current_event();
    // Button 1 drives the drag; the negative coordinates let GTK take the starting point from the
    // event.
    gtk_drag_begin_with_coordinates(window_, targets_, kActions, 1, event, -1, -1);
    if (event) gdk_event_free(event);
}

void IconDrops::dataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                        gpointer self) {
    auto* drops = static_cast<IconDrops*>(self);
    // GTK wants a null-terminated array. The pointers borrow from carried_, which stays unchanged
    // during the call.
    std::vector<gchar*> uris;
    for (std::string& uri : drops->carried_) uris.push_back(uri.data());
    uris.push_back(nullptr);
    gtk_selection_data_set_uris(data, uris.data());
}

// Runs after a cancelled drag as well as a completed one, so the layer can drop its drag state
// either way.
void IconDrops::ended(GtkWidget*, GdkDragContext*, gpointer self) {
    LayerInput done;
    done.kind = LayerInput::Kind::dragEnded;
    static_cast<IconDrops*>(self)->input_(done);
}

gboolean IconDrops::motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                           gpointer self) {
    auto* drops = static_cast<IconDrops*>(self);
    if (ours(context)) {
        LayerInput moved;
        moved.kind = LayerInput::Kind::motion;
        // Handlers get global points: with the frame at (1920, 0), a motion at (10, 20) is
        // reported as (1930, 20).
        moved.at = drops->global(x, y);
        drops->input_(moved);
        gdk_drag_status(context, GDK_ACTION_MOVE, time);
        return TRUE;
    }
    // The layer decides by the keys and file systems at the drop; the source needs an answer now.
    GdkDragAction offered = gdk_drag_context_get_suggested_action(context);
    // Zero would tell the source that the drop is refused, so a copy is answered when nothing is
    // suggested.
    if (!offered) offered = GDK_ACTION_COPY;
    gdk_drag_status(context, offered, time);
    return TRUE;
}

gboolean IconDrops::dropped(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            gpointer self) {
    auto* drops = static_cast<IconDrops*>(self);
    if (!ours(context)) {
        GdkAtom target = gtk_drag_dest_find_target(widget, context, drops->targets_);
        // Nothing on offer can be read as URIs, so the drop is declined.
        if (target == GDK_NONE) return FALSE;
        // The data comes later, in received(), which also finishes the drag.
        gtk_drag_get_data(widget, context, target, time);
        return TRUE;
    }
    const GdkModifierType keys = keysHeld(widget, context);
    LayerInput release;
    release.kind = LayerInput::Kind::release;
    release.at = drops->global(x, y);
    release.control = keys & GDK_CONTROL_MASK;
    release.shift = keys & GDK_SHIFT_MASK;
    // Finished before the handler runs, so the drag is not held open by what the layer does with
    // the release.
    gtk_drag_finish(context, TRUE, FALSE, time);
    drops->input_(release);
    return TRUE;
}

void IconDrops::received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                         GtkSelectionData* data, guint, guint time, gpointer self) {
    auto* drops = static_cast<IconDrops*>(self);
    gchar** uris = gtk_selection_data_get_uris(data);
    LayerDrop drop;
    drop.at = drops->global(x, y);
    // The list is null when the data held no URIs; the loop and g_strfreev both accept that.
    for (gchar** uri = uris; uri && *uri; ++uri) {
        if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
            drop.files.emplace_back(path);
            g_free(path);
        } else {
            // Not a local file, such as a web address dragged from a browser.
            drop.others.emplace_back(*uri);
        }
    }
    g_strfreev(uris);
    const GdkModifierType keys = keysHeld(widget, context);
    drop.control = keys & GDK_CONTROL_MASK;
    drop.shift = keys & GDK_SHIFT_MASK;
    const GdkDragAction offer = gdk_drag_context_get_actions(context);
    drop.offer = {bool(offer & GDK_ACTION_MOVE), bool(offer & GDK_ACTION_COPY),
                  bool(offer & GDK_ACTION_LINK)};
    // The files are ours to place: the source never deletes them, even after a move.
    gtk_drag_finish(context, !drop.files.empty(), FALSE, time);
    drops->dropped_(drop);
}

}  // namespace nivora
