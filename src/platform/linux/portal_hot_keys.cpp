/*
 * Registers hot keys with the desktop portal over D-Bus and runs their callbacks when the portal
 * signals a press. Added keys gather in shortcuts_ until an idle callback makes a session, whose
 * answer leads on to binding them all; with a session already there it binds directly. Calls to
 * the portal's shortcuts go through ask, and their results come later as a Response signal that
 * responded matches by path in requests_. The signal handlers and the idle hold a bare pointer to
 * the object, so the destructor takes them down first.
 */
#include "platform/linux/portal_hot_keys.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"session"};

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";

// Where the portal puts the request of a call made with this token: the caller's unique name
// without its colon, dots as underscores.
std::string requestPath(GDBusConnection* bus, const std::string& token) {
    // For example, ":1.42" and the token "nivora1" give
    // "/org/freedesktop/portal/desktop/request/1_42/nivora1".
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    std::replace(sender.begin(), sender.end(), '.', '_');
    return std::string(kPath) + "/request/" + sender + "/" + token;
}

// The modifiers come in a fixed order and the key in lower case: 'Z' with kAlt and kControl gives
// "CTRL+ALT+z".
std::string trigger(char key, std::uint32_t modifiers) {
    std::string out;
    if (modifiers & kControl) out += "CTRL+";
    if (modifiers & kAlt) out += "ALT+";
    if (modifiers & kShift) out += "SHIFT+";
    if (modifiers & kSuper) out += "LOGO+";
    return out + char(std::tolower(static_cast<unsigned char>(key)));
}

}  // namespace

struct PortalHotKeys::Request {
    std::function<void(unsigned, GVariant*)> answered;
    unsigned subscription = 0;
};

std::unique_ptr<PortalHotKeys> PortalHotKeys::offered(GDBusConnection* bus) {
    if (!bus) return nullptr;
    // Asked once at the start; a session without a portal answers at once.
    GError* error = nullptr;
    // Only whether the property can be read matters, not its number. The call blocks the caller
    // for three seconds at most.
    GVariant* version = g_dbus_connection_call_sync(
        bus, kPortal, kPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kShortcuts, "version"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
        3000, nullptr, &error);
    if (!version) {
        g_clear_error(&error);
        return nullptr;
    }
    g_variant_unref(version);
    return std::unique_ptr<PortalHotKeys>(new PortalHotKeys(bus));
}

PortalHotKeys::PortalHotKeys(GDBusConnection* bus) : bus_(G_DBUS_CONNECTION(g_object_ref(bus))) {
    auto activated = +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer self) {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) return;
        const gchar* session = nullptr;
        const gchar* shortcut = nullptr;
        // The & in the format borrows both strings from parameters, so they are good only during
        // this call.
        g_variant_get(parameters, "(&o&sta{sv})", &session, &shortcut, nullptr, nullptr);
        auto* keys = static_cast<PortalHotKeys*>(self);
        // The signal comes from the portal's common object path, so the session handle has to tell
        // our presses from others. Until a session is made session_ is empty and matches no
        // handle.
        if (keys->session_ == session) keys->pressed(shortcut);
    };
    activated_ =
        g_dbus_connection_signal_subscribe(bus_, kPortal, kShortcuts, "Activated", kPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, activated, this, nullptr);
}

PortalHotKeys::~PortalHotKeys() {
    // An idle still waiting would run with a dangling pointer.
    if (pending_) g_source_remove(pending_);
    for (auto& [path, request] : requests_)
        g_dbus_connection_signal_unsubscribe(bus_, request->subscription);
    g_dbus_connection_signal_unsubscribe(bus_, activated_);
    // The session ends with the connection; closed now, the portal forgets the keys at once.
    if (!session_.empty())
        g_dbus_connection_call(bus_, kPortal, session_.c_str(), "org.freedesktop.portal.Session",
                               "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                               nullptr, nullptr);
    g_object_unref(bus_);
}

int PortalHotKeys::add(int, char key, std::uint32_t modifiers, const std::string& description,
                       std::function<void()> onPress) {
    // The id is made of the letter alone, "hot-key-z" for 'z' and 'Z' alike, so adding a letter
    // again replaces its entry whatever the modifiers.
    const std::string id = std::string("hot-key-") + char(std::tolower(key));
    shortcuts_[id] = Shortcut{trigger(key, modifiers), description, std::move(onPress)};
    // One idle serves every key added before the main loop turns, so they reach the portal in one
    // request.
    if (!pending_)
        pending_ = g_idle_add(
            [](gpointer self) -> gboolean {
                auto* keys = static_cast<PortalHotKeys*>(self);
                keys->pending_ = 0;
                // pending_ is cleared before this, so a key added later schedules a new idle.
                keys->session_.empty() ? keys->createSession() : keys->bind();
                return G_SOURCE_REMOVE;
            },
            this);
    return 0;
}

// The token must be the handle_token inside parameters: the portal builds the request's path from
// it, and the path listened to here is worked out from the same token.
void PortalHotKeys::ask(const char* method, GVariant* parameters, const std::string& token,
                        std::function<void(unsigned, GVariant*)> answered) {
    const std::string path = requestPath(bus_, token);
    auto request = std::make_unique<Request>();
    request->answered = std::move(answered);
    // Listened to before asking, so that no answer comes before the ear.
    request->subscription = g_dbus_connection_signal_subscribe(
        bus_, kPortal, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, responded, this, nullptr);
    requests_[path] = std::move(request);
    // The callback is given no pointer to this object, so a reply that arrives after its end does
    // no harm.
    g_dbus_connection_call(
        bus_, kPortal, kPath, kShortcuts, method, parameters, G_VARIANT_TYPE("(o)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        [](GObject* bus, GAsyncResult* result, gpointer) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
            // A reply only means the request was accepted. Its path is already known, and the
            // outcome comes with the Response signal.
            if (reply) {
                g_variant_unref(reply);
                return;
            }
            log.warning(std::string("the portal's global shortcuts refused: ") + error->message);
            g_error_free(error);
        },
        nullptr);
}

void PortalHotKeys::responded(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                              const gchar*, GVariant* parameters, gpointer self) {
    // A signal of another shape is none the portal sends.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
    auto* keys = static_cast<PortalHotKeys*>(self);
    auto found = keys->requests_.find(path);
    if (found == keys->requests_.end()) return;
    // Taken out of the map before it is answered, because the answer to CreateSession calls bind,
    // which adds a new request to the same map. The local pointer keeps the callback alive while
    // it runs.
    std::unique_ptr<Request> request = std::move(found->second);
    keys->requests_.erase(found);
    g_dbus_connection_signal_unsubscribe(keys->bus_, request->subscription);
    guint32 code = 2;
    GVariant* results = nullptr;
    // The @ hands over a reference of our own, released below once the callback has returned; a
    // callback must copy what it wants to keep.
    g_variant_get(parameters, "(u@a{sv})", &code, &results);
    request->answered(code, results);
    g_variant_unref(results);
}

void PortalHotKeys::createSession() {
    // The counter is shared with bind, so no two requests of this object have the same path: the
    // first is "nivora1", the next "nivora2".
    const std::string token = "nivora" + std::to_string(++next_);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token",
                          g_variant_new_string(token.c_str()));
    ask("CreateSession", g_variant_new("(a{sv})", &options), token,
        [this](unsigned code, GVariant* results) {
            const gchar* session = nullptr;
            // The handle is accepted as an object path or as a plain string, and looked for only
            // when the code is 0, which means success.
            if (code != 0 || !(g_variant_lookup(results, "session_handle", "&o", &session) ||
                               g_variant_lookup(results, "session_handle", "&s", &session))) {
                log.warning("the portal made no session for the global shortcuts (answer " +
                            std::to_string(code) + ")");
                return;
            }
            // Copied here, since the handle points into results. bind needs it set, as it names
            // the session in its call.
            session_ = session;
            bind();
        });
}

void PortalHotKeys::bind() {
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    // The whole map is sent each time, not just the keys added since the last binding.
    for (const auto& [id, shortcut] : shortcuts_) {
        GVariantBuilder details;
        g_variant_builder_init(&details, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&details, "{sv}", "description",
                              g_variant_new_string(shortcut.description.c_str()));
        g_variant_builder_add(&details, "{sv}", "preferred_trigger",
                              g_variant_new_string(shortcut.trigger.c_str()));
        // Adding the builder by its address ends it and takes its contents, so each shortcut needs
        // a fresh one.
        g_variant_builder_add(&shortcuts, "(sa{sv})", id.c_str(), &details);
    }
    const std::string token = "nivora" + std::to_string(++next_);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    ask("BindShortcuts",
        g_variant_new("(oa(sa{sv})sa{sv})", session_.c_str(), &shortcuts, "", &options), token,
        [](unsigned code, GVariant*) {
            // A refusal is only logged: the shortcuts stay in the map and the session stays open.
            if (code == 0)
                log.info("the hot keys are the desktop portal's global shortcuts");
            else
                log.info("the global shortcuts were not bound (the portal answered " +
                         std::to_string(code) + ")");
        });
}

void PortalHotKeys::pressed(const std::string& shortcut) {
    auto found = shortcuts_.find(shortcut);
    // An id that was never added is ignored.
    if (found != shortcuts_.end()) found->second.onPress();
}

}  // namespace nivora
