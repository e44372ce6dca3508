/*
 * Turns files into pictures and ties pictures to files through GIO. Theme icons and thumbnails are
 * loaded as pixbufs, checked for 8-bit RGB and converted by pictureOf() to premultiplied pixels.
 * customIconOf() reads the icon metadata that setFolderCustomIcon() writes, and pictureFileFits()
 * guards decoding by looking at a picture's header first. revealInFileManager() asks the file
 * manager over D-Bus and falls back to opening the folder.
 */
#include "platform/linux/file_pictures.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <memory>

#include "base/atomic_file.hpp"
#include "base/cairo_picture.hpp"
#include "base/log.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"pictures"};

// A unique_ptr skips its deleter when null, so g_object_unref() is never handed null here.
struct ObjectRelease {
    void operator()(gpointer p) const { g_object_unref(p); }
};
// Takes over a reference the caller already owns and adds none; a borrowed object must not be put
// in one.
template <class T>
using Ref = std::unique_ptr<T, ObjectRelease>;

// Straight RGB(A) rows to premultiplied ARGB32.
Picture pictureOf(GdkPixbuf* pixbuf) {
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows can be padded, so the stride may exceed w * channels and each row is found through it.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    Picture p{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y) {
        const guchar* row = data + std::size_t(y) * stride;
        for (int x = 0; x < w; ++x) {
            const guchar* px = row + std::size_t(x) * channels;
            const std::uint32_t a = alpha ? px[3] : 255;
            // Adding 127 rounds to the nearest value: colour 255 at alpha 128 gives (32640 + 127)
            // / 255 = 128, and at alpha 255 a colour stays as it is.
            auto pre = [a](guchar c) { return std::uint32_t((c * a + 127) / 255); };
            p.pixels[std::size_t(y) * w + x] =
                a << 24 | pre(px[0]) << 16 | pre(px[1]) << 8 | pre(px[2]);
        }
    }
    return p;
}

// What pictureOf() relies on: it reads three bytes a pixel, and a fourth when there is alpha.
bool is8BitRgb(GdkPixbuf* pixbuf) {
    return gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
           gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_n_channels(pixbuf) >= 3;
}

// The session's theme when there is a display; otherwise Adwaita, which Debian installs with GTK.
GtkIconTheme* iconTheme() {
    if (gdk_screen_get_default()) return gtk_icon_theme_get_default();
    // Built on first use and kept for the life of the process, as the default theme needs a
    // screen.
    static GtkIconTheme* headless = [] {
        GtkIconTheme* theme = gtk_icon_theme_new();
        gtk_icon_theme_set_custom_theme(theme, "Adwaita");
        return theme;
    }();
    return headless;
}

// The URI form escapes spaces and other special characters in the path.
std::string fileURI(const fs::path& path) {
    Ref<GFile> file(g_file_new_for_path(path.c_str()));
    gchar* uri = g_file_get_uri(file.get());
    std::string out = uri;
    g_free(uri);
    return out;
}

void openFolderOf(const fs::path& file) {
    g_app_info_launch_default_for_uri(fileURI(file.parent_path()).c_str(), nullptr, nullptr);
}

}  // namespace

std::optional<Picture> themeFileIcon(const fs::path& path, int side) {
    Ref<GFile> file(g_file_new_for_path(path.c_str()));
    Ref<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_ICON,
                                          G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // The icon is borrowed from info, which therefore has to live until the lookup is done; a
    // guessed icon is owned by fallback instead.
    GIcon* icon = info ? g_file_info_get_icon(info.get()) : nullptr;
    Ref<GIcon> fallback;
    if (!icon) {
        // A file that cannot be read still shows an icon for its name.
        gboolean uncertain = FALSE;
        gchar* type = g_content_type_guess(path.filename().c_str(), nullptr, 0, &uncertain);
        fallback.reset(g_content_type_get_icon(type));
        g_free(type);
        icon = fallback.get();
    }
    Ref<GtkIconInfo> found(gtk_icon_theme_lookup_by_gicon(
        iconTheme(), icon, side, GtkIconLookupFlags(GTK_ICON_LOOKUP_FORCE_SIZE)));
    // A theme without an icon for this type still tends to have the generic one; only when that is
    // missing too is there no picture.
    if (!found) {
        found.reset(gtk_icon_theme_lookup_icon(iconTheme(), "text-x-generic", side,
                                               GTK_ICON_LOOKUP_FORCE_SIZE));
    }
    if (!found) return std::nullopt;
    Ref<GdkPixbuf> pixbuf(gtk_icon_info_load_icon(found.get(), nullptr));
    if (!pixbuf || !is8BitRgb(pixbuf.get())) return std::nullopt;
    return pictureOf(pixbuf.get());
}

// Reads only the header, so a huge picture is turned down before memory is spent on its pixels. A
// side exactly at the limit still fits; a file that is no known picture does not.
bool pictureFileFits(const fs::path& file) {
    // Only a regular file: reading the header of a FIFO would wait for a writer.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    int width = 0, height = 0;
    if (!gdk_pixbuf_get_file_info(file.c_str(), &width, &height)) return false;
    if (width <= kPictureSideLimit && height <= kPictureSideLimit) return true;
    log.warning(file.string() + " is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, more than an icon is drawn from: not shown",
                file.string());
    return false;
}

std::optional<Picture> pixbufThumbnail(const fs::path& file, int maxSide) {
    if (!pictureFileFits(file)) return std::nullopt;
    Ref<GdkPixbuf> loaded(
        gdk_pixbuf_new_from_file_at_scale(file.c_str(), maxSide, maxSide, TRUE, nullptr));
    if (!loaded) return std::nullopt;
    // Returns a reference of its own even when nothing has to be turned, so loaded and upright are
    // each released once.
    Ref<GdkPixbuf> upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    if (!upright || !is8BitRgb(upright.get())) return std::nullopt;
    return pictureOf(upright.get());
}

std::optional<CustomIcon> customIconOf(const fs::path& entry) {
    Ref<GFile> file(g_file_new_for_path(entry.c_str()));
    Ref<GFileInfo> info(g_file_query_info(file.get(),
                                          "metadata::custom-icon,metadata::custom-icon-name",
                                          G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (!info) return std::nullopt;
    if (const char* uri = g_file_info_get_attribute_string(info.get(), "metadata::custom-icon")) {
        Ref<GFile> picture(g_file_new_for_uri(uri));
        // A URI without a local path gives null here, and the search goes on to the icon name.
        if (gchar* path = g_file_get_path(picture.get())) {
            CustomIcon icon{path, {}};
            g_free(path);
            return icon;
        }
    }
    if (const char* name =
            g_file_info_get_attribute_string(info.get(), "metadata::custom-icon-name"))
        return CustomIcon{{}, name};
    return std::nullopt;
}

// The image is on disk before the metadata points to it, so a failure on the way leaves the
// folder's old setting in place.
Expected<> setFolderCustomIcon(const fs::path& folder, const Picture& icon,
                               const fs::path& iconFile) {
    Surface surface = surfaceOf(icon);
    if (!surface) return fail(ErrorKind::encode, "no surface for the icon of " + folder.string());
    const std::string png = TRY(pngBytes(surface.get()));
    std::error_code ec;
    fs::create_directories(iconFile.parent_path(), ec);
    if (ec) return failErrno(ec.value(), "cannot make " + iconFile.parent_path().string());
    if (!writeFileAtomically(iconFile, png))
        return fail(ErrorKind::io, "cannot write " + iconFile.string());
    Ref<GFile> file(g_file_new_for_path(folder.c_str()));
    GError* error = nullptr;
    // Fails where the folder's file system or session keeps no GIO metadata; the image file then
    // stays behind.
    if (!g_file_set_attribute_string(file.get(), "metadata::custom-icon", fileURI(iconFile).c_str(),
                                     G_FILE_QUERY_INFO_NONE, nullptr, &error)) {
        // The message is copied before the error that holds it is freed.
        Error why{ErrorKind::unsupported, 0, folder.string() + ": " + error->message};
        g_error_free(error);
        return fail(std::move(why));
    }
    return {};
}

// Returns without waiting for the file manager. The answer arrives through the calling thread's
// main context, so a main loop has to run there for the fallback to work.
void revealInFileManager(const fs::path& file) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return openFolderOf(file);
    // The ^as format reads strings up to a null pointer, hence the second element, and copies
    // them, so uri may end with this function.
    const gchar* uris[] = {nullptr, nullptr};
    const std::string uri = fileURI(file);
    uris[0] = uri.c_str();
    // The call outlives this function, so the path lives on the heap until the callback takes it
    // over and deletes it.
    auto* pending = new fs::path(file);
    g_dbus_connection_call(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<fs::path> shown(static_cast<fs::path*>(data));
            GVariant* reply =
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
            // No reply means an error, such as no file manager offering the service or 5000
            // milliseconds passing without an answer.
            if (reply)
                g_variant_unref(reply);
            else
                openFolderOf(*shown);
        },
        pending);
    // The pending call holds its own reference to the connection, so this one can go at once.
    g_object_unref(bus);
}

}  // namespace nivora
