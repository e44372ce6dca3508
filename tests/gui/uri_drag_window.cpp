// A small window another program might show: dragging from it offers one file as text/uri-list
// with the copy action only, as a simple application's drag source does.
// uri_drag_window FILE X Y
#include <gtk/gtk.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "uri drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
    GtkWidget* label = gtk_label_new("drag me");
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), label);
    gtk_container_add(GTK_CONTAINER(window), box);
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_uri_targets(targets, 0);
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_set_target_list(box, targets);
    gtk_target_list_unref(targets);
    gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
    auto give =
        +[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer offered) {
            gchar* uris[] = {static_cast<gchar*>(offered), nullptr};
            gtk_selection_data_set_uris(data, uris);
        };
    g_signal_connect(box, "drag-data-get", G_CALLBACK(give), uri);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    g_free(uri);
    return 0;
}
