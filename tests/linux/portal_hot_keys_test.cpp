// The hot keys through the desktop portal's global shortcuts, against a portal played by the test
// on a private bus: the keys added are bound together in one session of the portal, with their
// descriptions and the keys they would have on X11, and each press the portal tells runs its key's
// action. A bus without the portal gives no hot keys.
#include "platform/linux/portal_hot_keys.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "gui/fake_service.hpp"
#include "support/wait.hpp"

namespace nivora {
namespace {

constexpr const char* kPath = "/org/freedesktop/portal/desktop";
const std::string kPortalXml = R"xml(<node><interface name="org.freedesktop.portal.GlobalShortcuts">
  <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <method name="BindShortcuts"><arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/>
    <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <property name="version" type="u" access="read"/>
</interface></node>)xml";

class PortalHotKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_test_dbus_up(bus_);  // names the private bus in DBUS_SESSION_BUS_ADDRESS
        connection = g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus_),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        ASSERT_NE(connection, nullptr);
    }
    void TearDown() override {
        if (connection) g_object_unref(connection);
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }

    // The portal's own: a service with the global shortcuts' interface.
    std::unique_ptr<test::FakeService> portal() {
        auto out = std::make_unique<test::FakeService>(
            "org.freedesktop.portal.Desktop",
            std::vector<test::FakeService::Object>{{kPath, kPortalXml}});
        out->set(kPath, "version", g_variant_new_uint32(1));
        return out;
    }

    // Waits on the main loop, where the adapter's answers and signals come.
    static bool waitOnTheLoop(const std::function<bool()>& condition) {
        return test::waitUntil([&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return condition();
        });
    }

    // The request a call made: the caller's name without its colon, dots as underscores.
    static std::string requestOf(const test::FakeService::Call& call, const char* token) {
        std::string sender = call.sender.substr(1);
        std::replace(sender.begin(), sender.end(), '.', '_');
        return std::string(kPath) + "/request/" + sender + "/" + token;
    }

    GDBusConnection* connection = nullptr;

  private:
    GTestDBus* bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
};

TEST_F(PortalHotKeysTest, TheKeysAreBoundInOneSessionAndEachPressRunsItsAction) {
    auto fake = portal();
    ASSERT_TRUE(fake->ok());
    const std::string session = std::string(kPath) + "/session/test/one";
    fake->answer("CreateSession", g_variant_new("(o)", "/request/made"));
    fake->answer("BindShortcuts", g_variant_new("(o)", "/request/bound"));
    auto keys = PortalHotKeys::offered(connection);
    ASSERT_NE(keys, nullptr);

    std::map<std::string, int> pressed;
    const std::uint32_t mods = kControl | kAlt;
    EXPECT_EQ(keys->add(1, 's', mods, "Make shelf from selected icons", [&] { ++pressed["s"]; }),
              0);
    EXPECT_EQ(keys->add(3, 'z', mods, "Zoom the globe in and out", [&] { ++pressed["z"]; }), 0);

    // The session first, answered through its request's Response.
    ASSERT_TRUE(waitOnTheLoop([&] { return fake->calls("CreateSession").size() == 1; }));
    const auto made = fake->calls("CreateSession");
    const gchar* token = nullptr;
    GVariant* options = g_variant_get_child_value(made[0].parameters, 0);
    ASSERT_TRUE(g_variant_lookup(options, "handle_token", "&s", &token));
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&results, "{sv}", "session_handle",
                          g_variant_new_object_path(session.c_str()));
    fake->emit(requestOf(made[0], token), "org.freedesktop.portal.Request.Response",
               g_variant_new("(ua{sv})", 0u, &results));
    g_variant_unref(options);

    // Then both keys in one call, with what they do and the keys they have on X11.
    ASSERT_TRUE(waitOnTheLoop([&] { return fake->calls("BindShortcuts").size() == 1; }));
    const auto bound = fake->calls("BindShortcuts");
    const gchar* boundSession = nullptr;
    GVariant* shortcuts = nullptr;
    g_variant_get(bound[0].parameters, "(&o@a(sa{sv})sa{sv})", &boundSession, &shortcuts, nullptr,
                  nullptr);
    EXPECT_EQ(boundSession, session);
    std::map<std::string, std::pair<std::string, std::string>> asked;  // id: description, key
    GVariantIter iter;
    g_variant_iter_init(&iter, shortcuts);
    const gchar* id = nullptr;
    GVariant* details = nullptr;
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &details)) {
        const gchar* description = "";
        const gchar* trigger = "";
        g_variant_lookup(details, "description", "&s", &description);
        g_variant_lookup(details, "preferred_trigger", "&s", &trigger);
        asked[id] = {description, trigger};
        g_variant_unref(details);
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked["hot-key-s"], (std::pair<std::string, std::string>{
                                      "Make shelf from selected icons", "CTRL+ALT+s"}));
    EXPECT_EQ(asked["hot-key-z"],
              (std::pair<std::string, std::string>{"Zoom the globe in and out", "CTRL+ALT+z"}));
    g_variant_unref(shortcuts);

    // Presses.
    auto press = [&](const std::string& in, const char* shortcut) {
        fake->emit(kPath, "org.freedesktop.portal.GlobalShortcuts.Activated",
                   g_variant_new("(ost@a{sv})", in.c_str(), shortcut, guint64(0),
                                 g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)));
    };
    // Of this session's keys only, and only in the portal's shape.
    fake->emit(kPath, "org.freedesktop.portal.GlobalShortcuts.Activated",
               g_variant_new("(s)", "hot-key-z"));
    press(std::string(kPath) + "/session/another/one", "hot-key-z");
    press(session, "hot-key-q");
    press(session, "hot-key-z");
    EXPECT_TRUE(waitOnTheLoop([&] { return pressed["z"] == 1; }));
    EXPECT_EQ(pressed["s"], 0);
    press(session, "hot-key-s");
    EXPECT_TRUE(waitOnTheLoop([&] { return pressed["s"] == 1; }));
    EXPECT_EQ(pressed["z"], 1);
    for (auto* calls : {&made, &bound})
        for (const auto& call : *calls) g_variant_unref(call.parameters);
}

TEST_F(PortalHotKeysTest, ABusWithoutThePortalGivesNoHotKeys) {
    EXPECT_EQ(PortalHotKeys::offered(connection), nullptr);
    EXPECT_EQ(PortalHotKeys::offered(nullptr), nullptr);
    // A portal of another kind: no global shortcuts among its interfaces.
    test::FakeService other(
        "org.freedesktop.portal.Desktop",
        {{kPath, R"(<node><interface name="org.freedesktop.portal.Settings"/></node>)"}});
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(PortalHotKeys::offered(connection), nullptr);
}

}  // namespace
}  // namespace nivora
