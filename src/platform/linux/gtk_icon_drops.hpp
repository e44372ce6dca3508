#pragma once
// Drag and drop on an icon layer window through GTK (XDND): files dragged out of the layer as
// text/uri-list for file managers and other programs, files dropped on it from them, and a drag
// of icons within the layer told to the layer as motion and release.
#include <gtk/gtk.h>

#include <functional>

#include "platform/icon_layer_view.hpp"

namespace nivora {

class IconDrops {
  public:
    // `frame` is the window's place, global; input and drops go to the two handlers.
    IconDrops(GtkWidget* window, const Rect& frame, std::function<void(const LayerInput&)> input,
              std::function<void(const LayerDrop&)> dropped);
    ~IconDrops();
    IconDrops(const IconDrops&) = delete;
    IconDrops& operator=(const IconDrops&) = delete;

    // Starts a drag of these entries from the event in progress.
    void carry(const std::vector<std::filesystem::path>& entries);

  private:
    static void dataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                        gpointer self);
    static void ended(GtkWidget*, GdkDragContext*, gpointer self);
    static gboolean motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                           gpointer self);
    static gboolean dropped(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            gpointer self);
    static void received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                         GtkSelectionData* data, guint, guint time, gpointer self);
    Point global(gint x, gint y) const { return {frame_.x + x, frame_.y + y}; }

    GtkWidget* window_;
    Rect frame_;
    std::function<void(const LayerInput&)> input_;
    std::function<void(const LayerDrop&)> dropped_;
    GtkTargetList* targets_;
    std::vector<std::string> carried_;  // the URIs of the drag going out
};

}  // namespace nivora
