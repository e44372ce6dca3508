// The tray: a StatusNotifierWatcher of the test's own sees the program's item register and reads
// its menu over D-Bus; the same menu drawn by GTK over the running globe, kept as a picture.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "menu/status_menu.hpp"
#include "platform/linux/gtk_menu_builder.hpp"
#include "settings/settings.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

namespace nivora {
namespace {

// Each test launches the program with its own home and ends it with SIGTERM, expecting status 0.
// Two go through readMenu: Watcher must own its bus name first, the program then registers, and
// the sender and path it leaves in Watcher lead to the menu property, whose layout labels flattens
// into a list. The third builds the default menu in the test's own process and takes a picture of
// the screen. Watcher's callbacks and GTK's drawing both need this process's main context, so
// those waits go through spinUntil.
constexpr const char* kWatcherXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)";

// Runs the test's own main context until the condition holds or the deadline passes.
bool spinUntil(const std::function<bool()>& condition, double seconds = 20) {
    // Before each check the pending events are drained without blocking, because FALSE makes an
    // iteration return at once when nothing is ready. Without this, a condition that depends on a
    // callback, such as a filled watcher.item, would never come true.
    return test::waitUntil(
        [&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return condition();
        },
        seconds);
}

// The smallest watcher a StatusNotifierItem accepts: it takes registrations and says a host runs.
class Watcher {
  public:
    Watcher() {
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
        // The third entry, the property setter, is null because the XML declares its properties
        // read-only. GDBus hands `this` back as the last callback argument, so the Watcher must
        // stay at one address while registered.
        static const GDBusInterfaceVTable vtable{&Watcher::call, &Watcher::property, nullptr, {}};
        object_ = g_dbus_connection_register_object(
            bus_, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr, nullptr);
        // The registration holds its own reference to the interface description, so the node can
        // go now.
        g_dbus_node_info_unref(node);
        // The object is exported before the name is requested, so a client that sees the name can
        // already call it. The name itself arrives asynchronously, after the constructor returns.
        owner_ = g_bus_own_name_on_connection(bus_, "org.kde.StatusNotifierWatcher",
                                              G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                                              nullptr, nullptr);
    }
    ~Watcher() {
        // Undone in reverse order: the name goes first, then the object behind it, then the
        // connection both used.
        g_bus_unown_name(owner_);
        g_dbus_connection_unregister_object(bus_, object_);
        g_object_unref(bus_);
    }
    GDBusConnection* bus() const { return bus_; }

    std::string item;    // what the item registered: its object path or bus name
    std::string sender;  // the unique name of the program that registered it

  private:
    static void call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                     gpointer self) {
        // A host registration falls through and is only acknowledged. If several items register,
        // the last one overwrites the earlier.
        if (g_str_equal(method, "RegisterStatusNotifierItem")) {
            auto* watcher = static_cast<Watcher*>(self);
            // "&s" borrows the text from the parameters, so it is copied into the strings before
            // the call returns.
            const gchar* item = nullptr;
            g_variant_get(parameters, "(&s)", &item);
            watcher->item = item;
            watcher->sender = sender;
        }
        // Both methods have no output, hence the null result; the reply is still due, or the
        // caller would wait for its timeout.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    static GVariant* property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar* name, GError**, gpointer) {
        if (g_str_equal(name, "IsStatusNotifierHostRegistered")) return g_variant_new_boolean(TRUE);
        if (g_str_equal(name, "ProtocolVersion")) return g_variant_new_int32(0);
        // What remains is the list of items, answered as empty even after a registration.
        return g_variant_new_strv(nullptr, 0);
    }

    GDBusConnection* bus_ = nullptr;
    guint object_ = 0, owner_ = 0;
};

// Every label of a dbusmenu layout, depth first.
void labels(GVariant* layout, std::vector<std::string>& out) {
    // A layout node is a triple: child 0 is its id, 1 its properties, 2 its children.
    GVariant* properties = g_variant_get_child_value(layout, 1);
    const gchar* label = nullptr;
    // A node without a label adds nothing, yet its children are still walked. The borrowed text is
    // copied before the properties are released.
    if (g_variant_lookup(properties, "label", "&s", &label)) out.push_back(label);
    g_variant_unref(properties);
    GVariant* children = g_variant_get_child_value(layout, 2);
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        // Children arrive wrapped in variants, so each is unwrapped before the recursion, and both
        // references are released.
        GVariant* boxed = g_variant_get_child_value(children, i);
        GVariant* child = g_variant_get_variant(boxed);
        labels(child, out);
        g_variant_unref(child);
        g_variant_unref(boxed);
    }
    g_variant_unref(children);
}

// The labels of the running program's tray menu, read over the bus by a watcher of the test's own
// once `last` is among them; the program then ends with status 0.
void readMenu(const std::map<std::string, std::string>& session, const std::string& last,
              std::vector<std::string>& seen) {
    // Declared before the program, so it is destroyed after it, also when an assertion returns
    // early.
    Watcher watcher;
    // A ping from another process succeeds once the name is owned on the bus, so the program
    // starts with a watcher present.
    ASSERT_TRUE(spinUntil([] {
        return test::runCommand({"gdbus", "call", "--session", "--dest",
                                 "org.kde.StatusNotifierWatcher", "--object-path",
                                 "/StatusNotifierWatcher", "--method",
                                 "org.freedesktop.DBus.Peer.Ping"})
                   .status == 0;
    }));
    test::ProgramHome home;
    test::Process nivora(test::programPath(), {"--skip-welcome"}, home.env(session));
    ASSERT_TRUE(spinUntil([&] { return !watcher.item.empty(); })) << nivora.errorOutput();
    // A registration of "/some/path" is used as it is; a bus name such as "org.example.Item" means
    // the default path. The calls go to the sender either way.
    const std::string path = watcher.item.front() == '/' ? watcher.item : "/StatusNotifierItem";
    GVariant* menu = g_dbus_connection_call_sync(
        watcher.bus(), watcher.sender.c_str(), path.c_str(), "org.freedesktop.DBus.Properties",
        "Get", g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    ASSERT_NE(menu, nullptr) << "the item has no Menu property at " << path;
    // The reply is a tuple around a variant, so two steps lead to the menu's object path.
    GVariant* boxed = g_variant_get_child_value(menu, 0);
    GVariant* menuPath = g_variant_get_variant(boxed);
    EXPECT_TRUE(spinUntil([&] {
        // Parent 0 and depth -1 ask for the whole tree, and the empty list for all properties. The
        // layout is fetched anew each round, as entries may come later; a failed call leaves
        // `seen` empty and counts as not yet.
        GVariant* layout = g_dbus_connection_call_sync(
            watcher.bus(), watcher.sender.c_str(), g_variant_get_string(menuPath, nullptr),
            "com.canonical.dbusmenu", "GetLayout",
            g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        seen.clear();
        if (layout) {
            // Child 0 of the reply is the revision number, child 1 the root node.
            GVariant* root = g_variant_get_child_value(layout, 1);
            labels(root, seen);
            g_variant_unref(root);
            g_variant_unref(layout);
        }
        return std::find(seen.begin(), seen.end(), last) != seen.end();
    }));
    g_variant_unref(menuPath);
    g_variant_unref(boxed);
    g_variant_unref(menu);
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0);
}

bool has(const std::vector<std::string>& seen, const std::string& label) {
    return std::find(seen.begin(), seen.end(), label) != seen.end();
}

TEST(Tray, AWatcherSeesTheItemRegisterAndReadsItsMenu) {
    std::vector<std::string> seen;
    // An assertion failing inside readMenu returns only from there, so the checks below still run
    // on whatever was read.
    readMenu({}, "Quit Nivora", seen);
    EXPECT_TRUE(has(seen, "Shake the globe"));
    EXPECT_TRUE(has(seen, "Tokyo")) << "submenus are there";
}

// A German session's menu: its commands, its submenus and the scene names in German.
TEST(Tray, TheMenuInTheSessionsLanguage) {
    std::vector<std::string> seen;
    readMenu({{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}, "Nivora beenden", seen);
    for (const char* label : {"Kugel schütteln", "Schnee auf alten Dateien", "Tokio",
                              "Glaseffekt: Stark", "Bei der Anmeldung öffnen"})
        EXPECT_TRUE(has(seen, label)) << label;
    EXPECT_FALSE(has(seen, "Shake the globe"));
}

// The menu of the default settings drawn by GTK over the running globe, one submenu open.
TEST(Tray, TheMenuDrawnOverTheGlobe) {
    test::ProgramHome home;
    test::Process nivora(test::programPath(), {"--skip-welcome"}, home.env());
    // Still running after four seconds, which also gives the globe time to appear.
    ASSERT_FALSE(nivora.wait(4)) << nivora.errorOutput();
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    const Dict gs = defaultSettings();
    // Everything is reported as available, so the menu does not depend on the machine.
    MenuState state{.gs = gs, .available = [](const std::string&) { return true; }};
    const Menu model = statusMenu(state);
    // A popup window is placed without the window manager, so this one-pixel anchor lands where it
    // is told. The menu needs its mapped window to open from.
    GtkWidget* anchor = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(anchor), 900, 0);
    gtk_window_resize(GTK_WINDOW(anchor), 1, 1);
    gtk_widget_show(anchor);
    GtkWidget* menu = buildGtkMenu(model, [](const MenuItem&) {});
    const GdkRectangle at{0, 0, 1, 1};
    spinUntil([&] { return gtk_widget_get_mapped(anchor); }, 5);
    // The menu's top left corner meets the anchor's bottom left: with the anchor at (900, 0) and
    // one pixel high, that asks for (900, 1).
    gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(anchor), &at,
                           GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    ASSERT_TRUE(spinUntil([&] { return gtk_widget_get_mapped(menu); }, 10));
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* falling = nullptr;
    for (GList* c = children; c; c = c->next)
        if (g_str_equal(gtk_menu_item_get_label(GTK_MENU_ITEM(c->data)), "Falling things"))
            falling = GTK_WIDGET(c->data);
    // Only the list belongs to the caller; the items stay the menu's.
    g_list_free(children);
    ASSERT_NE(falling, nullptr);
    // Selecting the item opens its submenu, perhaps after a delay, hence the wait for it to be
    // mapped.
    gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), falling);
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(falling));
    gtk_menu_shell_select_first(GTK_MENU_SHELL(submenu), FALSE);
    EXPECT_TRUE(spinUntil([&] { return gtk_widget_get_mapped(submenu); }, 10));
    // The condition never holds, so this runs for the full second while GTK keeps handling its
    // drawing events, which a plain sleep would not do.
    spinUntil([] { return false; }, 1);  // let the compositor-less server settle the pixels
    auto shot = test::rootScreenshot();
    ASSERT_TRUE(shot);
    // The picture is only for looking at: failing to encode or write it does not fail the test.
    if (auto png = encodePng(*shot))
        static_cast<void>(writeFileAtomically(
            std::filesystem::path(NIVORA_BINARY_DIR) / "gui-tray-menu.png", *png));
    gtk_widget_destroy(menu);
    gtk_widget_destroy(anchor);
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0);
}

}  // namespace
}  // namespace nivora
