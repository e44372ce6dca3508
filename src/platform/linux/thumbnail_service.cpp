/*
 * Talks to the session's thumbnailer over D-Bus. The first availability check connects, looks for
 * the service and subscribes to its Ready signal; the answer is then kept. Requests are sent
 * without waiting, and finished files come back through the signal to the callback. Requests use
 * the connection made by that check, so it has to come first and succeed.
 */
#include "platform/linux/thumbnail_service.hpp"

namespace nivora {
namespace {

constexpr const char* kName = "org.freedesktop.thumbnails.Thumbnailer1";
constexpr const char* kPath = "/org/freedesktop/thumbnails/Thumbnailer1";

// Blocks for at most a second; an error or no reply counts as no owner. It asks only about a
// running service and does not start one.
bool hasOwner(GDBusConnection* bus) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", kName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        1000, nullptr, nullptr);
    if (!reply) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

}  // namespace

ThumbnailService::ThumbnailService(
    std::function<void(const std::vector<std::filesystem::path>&)> ready)
    : ready_(std::move(ready)) {}

bool ThumbnailService::available() {
    if (!available_) connect();
    return *available_;
}

// Only once a thumbnail is wanted: a program that shows none never reaches for the bus.
void ThumbnailService::connect() {
    // Set before the early return, so available() has a value to read and a failed attempt is not
    // repeated.
    available_ = false;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus_ || !hasOwner(bus_)) return;
    available_ = true;
    // The plus turns the lambda into the plain function pointer GLib takes; the object arrives as
    // `self`.
    auto onReady = +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, gpointer self) {
        GVariantIter* uris = nullptr;
        guint32 handle = 0;
        g_variant_get(parameters, "(uas)", &handle, &uris);
        std::vector<std::filesystem::path> files;
        const gchar* uri = nullptr;
        // "&s" borrows each string from the signal's parameters. URIs that are not local files are
        // skipped, so the list may be empty.
        while (g_variant_iter_next(uris, "&s", &uri))
            if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
                files.emplace_back(path);
                g_free(path);
            }
        g_variant_iter_free(uris);
        static_cast<ThumbnailService*>(self)->ready_(files);
    };
    subscription_ =
        g_dbus_connection_signal_subscribe(bus_, kName, kName, "Ready", kPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, onReady, this, nullptr);
}

ThumbnailService::~ThumbnailService() {
    // Unsubscribing needs the connection, so it precedes the release. The callback holds a bare
    // `this` and must not outlive the object.
    if (subscription_) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    if (bus_) g_object_unref(bus_);
}

bool ThumbnailService::draws(const std::string& contentType) {
    for (const char* kind : {"image/*", "video/*", "application/pdf"})
        if (g_content_type_is_a(contentType.c_str(), kind)) return true;
    return false;
}

void ThumbnailService::ask(const std::filesystem::path& file, const std::string& contentType) {
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    gchar* mime = g_content_type_get_mime_type(contentType.c_str());
    if (uri && mime) {
        // Parallel lists of one entry, each ended by a null. The variant copies the strings, so
        // they can be freed while the call is still under way.
        const gchar* uris[] = {uri, nullptr};
        const gchar* mimes[] = {mime, nullptr};
        // No answer awaited: the handle it returns is only needed to take the request back.
        g_dbus_connection_call(bus_, kName, kPath, kName, "Queue",
                               g_variant_new("(^as^asssu)", uris, mimes, "large", "default", 0u),
                               nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    }
    g_free(mime);
    g_free(uri);
}

}  // namespace nivora
