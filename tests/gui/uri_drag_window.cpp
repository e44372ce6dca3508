// A small window another program might show: dragging from it offers one file as text/uri-list
// with the copy action only, as a simple application's drag source does; with RECEIVED, files
// dropped on it are taken as a file manager would and their URIs written there, one a line.
// uri_drag_window FILE X Y [RECEIVED]
#include <gtk/gtk.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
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
    if (argc == 5) {
        gtk_drag_dest_set(box, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_dest_add_uri_targets(box);
        auto take = +[](GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint,
                        guint, gpointer received) {
            gchar** uris = gtk_selection_data_get_uris(data);
            gchar* lines = uris ? g_strjoinv("\n", uris) : g_strdup("");
            g_file_set_contents(static_cast<const char*>(received), lines, -1, nullptr);
            g_free(lines);
            g_strfreev(uris);
        };
        g_signal_connect(box, "drag-data-received", G_CALLBACK(take), argv[4]);
    }
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    g_free(uri);
    return 0;
}
