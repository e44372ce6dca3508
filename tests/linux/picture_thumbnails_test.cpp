/*
 * Checks that thumbnails are made in the program itself when no thumbnailer runs, and are asked of
 * a D-Bus service when one does. A request returns nothing at first; the work finishes while the
 * main loop runs, the ready callback is called, and a second request then gets the picture. The
 * fake service shares the process, the main loop and the cache folder with the code it serves, so
 * the test must keep turning the loop for either side to get on. It needs a session bus.
 */
#include "platform/linux/picture_thumbnails.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include "platform/linux/thumbnail_cache.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kService = "org.freedesktop.thumbnails.Thumbnailer1";
constexpr const char* kPath = "/org/freedesktop/thumbnails/Thumbnailer1";
constexpr const char* kInterface =
    R"(<node><interface name="org.freedesktop.thumbnails.Thumbnailer1">
  <method name="Queue"><arg type="as" direction="in"/><arg type="as" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="u" direction="in"/>
    <arg type="u" direction="out"/></method>
  <signal name="Ready"><arg type="u"/><arg type="as"/></signal>
</interface></node>)";

// Runs the main loop until the condition holds or a generous deadline passes.
bool loopUntil(const std::function<bool()>& condition) {
    // A steady clock keeps the deadline right if the wall clock is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The iteration does not block, so the deadline is looked at even when no event ever comes.
    while (!condition() && std::chrono::steady_clock::now() < end)
        g_main_context_iteration(nullptr, FALSE);
    // Asked once more, so that a condition met by the very last iteration still counts.
    return condition();
}

// With a uri the file also carries the two text fields that tie a thumbnail to its source, and
// mtime must be given too; without one it is a plain picture of 300 x 200.
void writePng(const fs::path& file, const char* uri = nullptr, const char* mtime = nullptr) {
    fs::create_directories(file.parent_path());
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 300, 200);
    gdk_pixbuf_fill(pixbuf, 0x88aa22ff);
    ASSERT_TRUE(uri ? gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, "tEXt::Thumb::URI", uri,
                                      "tEXt::Thumb::MTime", mtime, nullptr)
                    : gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
}

// A thumbnailer on the session bus that draws every file it is asked for at once.
struct FakeThumbnailer {
    FakeThumbnailer() : bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        if (!bus) return;
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable table{
            +[](GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar*,
                GVariant* parameters, GDBusMethodInvocation* call, gpointer self) {
                auto* fake = static_cast<FakeThumbnailer*>(self);
                const gchar** uris = nullptr;
                // This format allocates only the array; the strings belong to the call's
                // parameters. That is why a single g_free releases it below.
                g_variant_get_child(parameters, 0, "^a&s", &uris);
                for (const gchar** uri = uris; *uri; ++uri) {
                    fake->asked.emplace_back(*uri);
                    gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
                    const auto files = *thumbnailFiles(g_get_user_cache_dir(), path);
                    struct stat st {};
                    ::stat(path, &st);
                    // The time written is that of the source file, since a thumbnail counts as
                    // fresh only while the two agree.
                    writePng(files.large, *uri, std::to_string(st.st_mtime).c_str());
                    g_free(path);
                }
                // The reply goes out before the signal, so the caller already knows handle 7 when
                // Ready arrives with the same number.
                g_dbus_method_invocation_return_value(call, g_variant_new("(u)", 7u));
                g_dbus_connection_emit_signal(connection, nullptr, kPath, kService, "Ready",
                                              g_variant_new("(u^as)", 7u, uris), nullptr);
                g_free(uris);
            },
            nullptr,
            nullptr,
            {}};
        // The object is registered before the name is requested, so whoever finds the name also
        // finds the object.
        registration = g_dbus_connection_register_object(bus, kPath, node->interfaces[0], &table,
                                                         this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", kService, 4u /* do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply) g_variant_unref(reply);
    }
    ~FakeThumbnailer() {
        if (!bus) return;
        // The session connection is shared by the whole process and may outlive this struct, so
        // the object is taken off explicitly; otherwise a later call would reach a destroyed fake.
        g_dbus_connection_unregister_object(bus, registration);
        g_object_unref(bus);
    }
    // Null when there is no session bus; the test asserts on it before going on.
    GDBusConnection* bus;
    guint registration = 0;
    std::vector<std::string> asked;
};

TEST(PictureThumbnails, MadeHereWithoutAThumbnailerAndAskedOfOneThatRuns) {
    test::TempDir home;
    // Before GLib first reads it: the cache of this test's own.
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    // GLib keeps the cache folder it read first, so the test stops here if something asked for it
    // earlier, rather than work in the real cache.
    ASSERT_EQ(fs::path(g_get_user_cache_dir()), home / "cache");
    const fs::path photo = home / "Desktop/photo.png",
                   paper = home.write("Desktop/paper.pdf", "%PDF");
    writePng(photo);
    {
        int ready = 0;
        PictureThumbnails thumbnails([&] { ++ready; });
        // The first request only starts the work, hence nothing yet.
        EXPECT_FALSE(thumbnails.thumbnail(photo, 64));
        EXPECT_FALSE(thumbnails.thumbnail(paper, 64));  // nothing here draws a PDF
        ASSERT_TRUE(loopUntil([&] { return ready == 1; }));
        GdkPixbuf* made = thumbnails.thumbnail(photo, 64);
        ASSERT_TRUE(made);
        // The wide side of the 300 x 200 picture takes the full 64 asked for.
        EXPECT_EQ(gdk_pixbuf_get_width(made), 64);
        // The caller owns the returned picture and releases it.
        g_object_unref(made);
    }
    // Started only now, so the photo above had to be drawn without it.
    FakeThumbnailer service;
    ASSERT_TRUE(service.bus) << "needs a session bus";
    int ready = 0;
    PictureThumbnails thumbnails([&] { ++ready; });
    EXPECT_FALSE(thumbnails.thumbnail(paper, 64));
    EXPECT_FALSE(thumbnails.thumbnail(paper, 64));  // asked once
    ASSERT_TRUE(loopUntil([&] { return ready == 1; }));
    ASSERT_EQ(service.asked.size(), 1u);
    // The URI depends on the file alone, so any cache folder will do here.
    EXPECT_EQ(service.asked[0], thumbnailFiles("/", paper)->uri);
    GdkPixbuf* drawn = thumbnails.thumbnail(paper, 64);
    ASSERT_TRUE(drawn);
    g_object_unref(drawn);
}

}  // namespace
}  // namespace nivora
