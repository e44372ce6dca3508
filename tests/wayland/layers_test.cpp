// The desktop's levels as layer surfaces of headless sway, made in this process: a surface the
// compositor closes (its output gone) leaves the window to its owner, hidden, where GTK would
// destroy it under that owner; a closed panel shows again where the compositor puts it, but one
// over the whole output (the shelf editor) goes with it.
#include <gtest/gtest.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/linux/layer_shell_layers.hpp"
#include "support/wait.hpp"

namespace nivora {
namespace {

// The condition, with GTK's events handled while waiting for it.
bool served(const std::function<bool()>& condition) {
    return test::waitUntil([&] {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return condition();
    });
}

TEST(LayerShellLayers, AWindowWhoseSurfaceTheCompositorClosesIsHiddenNotDestroyed) {
    ASSERT_NE(std::getenv("SWAYSOCK"), nullptr) << "runs under scripts/sway_outputs.sh";
    gdk_set_allowed_backends("wayland");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    GdkRectangle second;
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 1), &second);
    const Rect output{double(second.x), double(second.y), double(second.width),
                      double(second.height)};
    LayerShellLayers layers(NewerSurface::below);
    GtkWidget* icons = layers.newWindow("icons", DesktopLevel::icons, output, KeyboardUse::onClick);
    GtkWidget* panel =
        layers.newWindow("panel", DesktopLevel::panel,
                         Rect{output.x + 100, output.y + 100, 200, 120}, KeyboardUse::never);
    gtk_widget_set_size_request(panel, 200, 120);
    GtkWidget* editor =
        layers.newWindow("editor", DesktopLevel::panel, output, KeyboardUse::onClick);
    gtk_widget_set_size_request(editor, second.width, second.height);
    bool destroyed = false;
    g_signal_connect(icons, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer flag) {
                         *static_cast<bool*>(flag) = true;
                     }),
                     &destroyed);
    gtk_widget_show(icons);
    gtk_widget_show(panel);
    ASSERT_TRUE(
        served([&] { return gtk_widget_get_mapped(icons) && gtk_widget_get_mapped(panel); }));
    EXPECT_EQ(gtk_layer_get_monitor(GTK_WINDOW(panel)),
              gdk_display_get_monitor(gdk_display_get_default(), 1));

    // What gtk-layer-shell does when the compositor sends the surface's "closed".
    gtk_window_close(GTK_WINDOW(icons));
    gtk_window_close(GTK_WINDOW(panel));
    gtk_window_close(GTK_WINDOW(editor));
    EXPECT_TRUE(served([&] { return !gtk_widget_get_mapped(icons); }));
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(gtk_widget_get_visible(icons));
    // The panel moves to the output the compositor chooses.
    EXPECT_TRUE(served([&] { return gtk_widget_get_mapped(panel); }));
    EXPECT_EQ(gtk_layer_get_monitor(GTK_WINDOW(panel)), nullptr);
    EXPECT_FALSE(gtk_widget_get_visible(editor));

    gtk_widget_destroy(icons);
    gtk_widget_destroy(panel);
    gtk_widget_destroy(editor);
}

}  // namespace
}  // namespace nivora
