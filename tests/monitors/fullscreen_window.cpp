// Another program's window made fullscreen on the monitor at a point (X Y, global), in whichever of
// GDK's backends GDK_BACKEND names: an X11 window or, under a Wayland compositor, a native
// Wayland one that the X11 window list never shows. Runs until killed.
#include <gtk/gtk.h>

#include <cstdlib>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 3) return 2;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* wanted =
        gdk_display_get_monitor_at_point(display, std::atoi(argv[1]), std::atoi(argv[2]));
    int index = 0;
    while (gdk_display_get_monitor(display, index) != wanted) ++index;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "covering window");
    gtk_window_fullscreen_on_monitor(GTK_WINDOW(window), gtk_widget_get_screen(window), index);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show(window);
    gtk_main();
}
