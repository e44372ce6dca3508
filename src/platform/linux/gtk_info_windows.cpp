/*
 * Keeps at most one about dialog, hands addresses to the default application and describes the
 * system in one line. about_ is the only changing state: it is set while a dialog exists, and both
 * the response handler and showAbout() must keep it from pointing at a destroyed widget.
 */
#include "platform/linux/gtk_info_windows.hpp"

#include <gtk/gtk.h>

#include <fstream>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"session"};

// A value of /etc/os-release, its quotes removed.
std::string osRelease(const std::string& key) {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        // Matches only at the start of the line and with the equals sign, so asking for NAME does
        // not pick up PRETTY_NAME=. The first match wins.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

GtkInfoWindows::~GtkInfoWindows() {
    if (about_) gtk_widget_destroy(about_);
}

void GtkInfoWindows::showAbout(const AboutInfo& about) {
    // An open dialog is replaced, so the new one shows the details just passed in.
    if (about_) gtk_widget_destroy(about_);
    about_ = gtk_about_dialog_new();
    GtkAboutDialog* dialog = GTK_ABOUT_DIALOG(about_);
    gtk_about_dialog_set_program_name(dialog, about.name.c_str());
    gtk_about_dialog_set_version(dialog, about.version.c_str());
    gtk_about_dialog_set_comments(dialog, about.credits.c_str());
    gtk_about_dialog_set_website(dialog, about.website.c_str());
    gtk_about_dialog_set_website_label(dialog, about.websiteLabel.c_str());
    gtk_about_dialog_set_license_type(dialog, GTK_LICENSE_CUSTOM);
    gtk_about_dialog_set_license(dialog, "All rights reserved.");
    GdkPixbuf* icon = about.icon.empty()
                          ? nullptr
                          : gdk_pixbuf_new_from_file_at_size(about.icon.c_str(), 128, 128, nullptr);
    if (icon) {
        gtk_about_dialog_set_logo(dialog, icon);
        // The dialog holds its own reference to the logo, so this one is released.
        g_object_unref(icon);
    } else {
        gtk_about_dialog_set_logo_icon_name(dialog, appId_.c_str());
    }
    auto closed = +[](GtkWidget* widget, gint, gpointer self) {
        auto* windows = static_cast<GtkInfoWindows*>(self);
        // Cleared before the destroy, or the next showAbout() or the destructor would destroy the
        // same widget twice.
        if (windows->about_ == widget) windows->about_ = nullptr;
        gtk_widget_destroy(widget);
    };
    g_signal_connect(about_, "response", G_CALLBACK(closed), this);
    gtk_window_present(GTK_WINDOW(about_));
}

void GtkInfoWindows::openUri(const std::string& uri) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        // Only the part before the first colon is logged, such as "mailto", which keeps the rest
        // of the address out of the log.
        log.info(std::string("no application opens ") + uri.substr(0, uri.find(':')) +
                 " addresses: " + error->message);
        g_clear_error(&error);
    }
}

std::string GtkInfoWindows::systemDescription() const {
    std::string system = osRelease("PRETTY_NAME");
    if (system.empty()) system = "Linux";
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A file that can't be opened leaves the model empty, so with no os-release either the result
    // is "Linux, PC".
    std::getline(product, model);
    return system + ", " + (model.empty() ? "PC" : model);
}

}  // namespace nivora
