/*
 * Combines the state of several desktop screen savers with logind's session state into one answer,
 * locked(). The constructor connects to both buses synchronously, and from then on signals on the
 * main loop update the savers' active flags and lockSignalled_. A saver that is running or starts
 * later is also asked for its current state, since its signals tell about changes alone. Updates
 * end in changed_(), after which the owner reads locked() again.
 */
#include "platform/linux/dbus_screen_lock.hpp"

#include <gio/gio.h>
#include <unistd.h>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"power"};

// Bounds both the blocking logind calls made during construction and the asynchronous GetActive
// calls.
constexpr int kCallTimeoutMs = 2000;

// The screen savers of the common desktops, each at its own name; KDE and Xfce also answer at
// the freedesktop one.
struct SaverService {
    const char* name;
    const char* path;
};
constexpr SaverService kSavers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
    {"org.cinnamon.ScreenSaver", "/org/cinnamon/ScreenSaver"},
    {"org.mate.ScreenSaver", "/org/mate/ScreenSaver"},
    {"org.xfce.ScreenSaver", "/org/xfce/ScreenSaver"},
};

bool hasOwner(GDBusProxy* proxy) {
    gchar* owner = g_dbus_proxy_get_name_owner(proxy);
    g_free(owner);
    return owner != nullptr;
}

// The object path of this process's logind session; empty when logind does not know one.
std::string sessionPath(GDBusConnection* system) {
    struct Ask {
        const char* method;
        GVariant* parameters;
    };
    // "auto" lets logind pick the session of the caller; the lookup by process id is the second
    // try when that fails.
    for (const Ask& ask : {Ask{"GetSession", g_variant_new("(s)", "auto")},
                           Ask{"GetSessionByPID", g_variant_new("(u)", guint32(getpid()))}}) {
        GVariant* reply = g_dbus_connection_call_sync(
            system, "org.freedesktop.login1", "/org/freedesktop/login1",
            "org.freedesktop.login1.Manager", ask.method, ask.parameters, G_VARIANT_TYPE("(o)"),
            G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, nullptr);
        if (!reply) continue;
        const gchar* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        // The & in the format borrows the string from the reply, so it is copied before the reply
        // is released.
        std::string found = path;
        g_variant_unref(reply);
        return found;
    }
    return {};
}

}  // namespace

DbusScreenLock::DbusScreenLock(std::function<void()> changed) : changed_(std::move(changed)) {
    watchSavers();
    watchSession();
}

DbusScreenLock::~DbusScreenLock() {
    // The callbacks hold a bare this, so they are disconnected before the references are dropped.
    for (auto& saver : savers_) {
        g_signal_handlers_disconnect_by_data(saver->proxy, this);
        g_object_unref(saver->proxy);
    }
    if (!session_) return;
    g_signal_handlers_disconnect_by_data(session_, this);
    g_object_unref(session_);
}

// One sign of a lock is enough. With the savers idle and LockedHint false, a Lock signal alone
// gives true, and an Unlock that arrives while LockedHint is still true leaves the answer true
// until the hint changes.
bool DbusScreenLock::locked() const {
    for (const auto& saver : savers_)
        if (saver->active) return true;
    if (lockSignalled_) return true;
    GVariant* hint = session_ ? g_dbus_proxy_get_cached_property(session_, "LockedHint") : nullptr;
    if (!hint) return false;
    const bool on =
        g_variant_is_of_type(hint, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(hint);
    g_variant_unref(hint);
    return on;
}

void DbusScreenLock::watchSavers() {
    auto signal = +[](GDBusProxy* proxy, gchar*, gchar* name, GVariant* parameters, gpointer data) {
        auto* self = static_cast<DbusScreenLock*>(data);
        for (auto& saver : self->savers_)
            if (saver->proxy == proxy) self->saverSignal(*saver, name, parameters);
    };
    auto owner = +[](GDBusProxy* proxy, GParamSpec*, gpointer data) {
        auto* self = static_cast<DbusScreenLock*>(data);
        for (auto& saver : self->savers_) {
            if (saver->proxy != proxy) continue;
            // A new owner's state is unknown, so it is asked, and changed_() follows with the
            // answer.
            if (hasOwner(proxy)) return self->askSaver(*saver);
            // A screen saver that quits while active leaves nothing locked.
            saver->active = false;
            self->changed_();
        }
    };
    bool any = false;
    for (const SaverService& service : kSavers) {
        GError* error = nullptr;
        GDBusProxy* proxy = g_dbus_proxy_new_for_bus_sync(
            G_BUS_TYPE_SESSION,
            GDBusProxyFlags(G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES |
                            G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START),
            nullptr, service.name, service.path, service.name, nullptr, &error);
        // The services share one session bus, so the first failure ends the attempt for the rest
        // as well.
        if (!proxy) {
            log.info(std::string("no session bus, so the screen saver is not followed: ") +
                     error->message);
            g_clear_error(&error);
            return;
        }
        // Each Saver sits behind its own pointer, so the reference that askSaver() captures stays
        // valid while savers_ grows.
        Saver& saver = *savers_.emplace_back(std::make_unique<Saver>(Saver{proxy}));
        // Both handlers are connected before the owner test, which is how a screen saver that is
        // absent now gets noticed when it starts.
        g_signal_connect(proxy, "g-signal", G_CALLBACK(signal), this);
        g_signal_connect(proxy, "notify::g-name-owner", G_CALLBACK(owner), this);
        if (!hasOwner(proxy)) continue;
        any = true;
        askSaver(saver);
    }
    if (!any) log.info("no screen saver runs yet; one that starts later is followed");
}

// The answer comes back on the main loop, perhaps after this object is gone.
void DbusScreenLock::askSaver(Saver& saver) {
    using Answer = std::function<void(GVariant*)>;
    // The pending call owns this heap copy until answered takes it into a unique_ptr, so it is
    // freed once, on success and on failure alike.
    auto* answer = new Answer(guard_.wrap([this, &saver](GVariant* reply) {
        gboolean active = FALSE;
        // A failed or timed-out call gives a null reply. That, like a reply of another type,
        // leaves active at FALSE, so the saver counts as inactive and changed_() still runs.
        if (reply && g_variant_is_of_type(reply, G_VARIANT_TYPE("(b)")))
            g_variant_get(reply, "(b)", &active);
        saver.active = active;
        changed_();
    }));
    auto answered = +[](GObject* proxy, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Answer> take(static_cast<Answer*>(data));
        GVariant* reply = g_dbus_proxy_call_finish(G_DBUS_PROXY(proxy), result, nullptr);
        (*take)(reply);
        if (reply) g_variant_unref(reply);
    };
    g_dbus_proxy_call(saver.proxy, "GetActive", nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                      kCallTimeoutMs, nullptr, answered, answer);
}

void DbusScreenLock::saverSignal(Saver& saver, const std::string& signal, GVariant* parameters) {
    if (signal != "ActiveChanged" || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
        return;
    // Must be a gboolean, not a bool: g_variant_get writes an int-sized value through the pointer.
    gboolean active = FALSE;
    g_variant_get(parameters, "(b)", &active);
    saver.active = active;
    changed_();
}

// Follows the logind session where there is one. Without a system bus or a session, session_ stays
// null and locked() rests on the screen savers.
void DbusScreenLock::watchSession() {
    GError* error = nullptr;
    GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!system) {
        log.info(std::string("no system bus, so the session lock is not followed: ") +
                 error->message);
        g_clear_error(&error);
        return;
    }
    const std::string path = sessionPath(system);
    if (!path.empty())
        session_ = g_dbus_proxy_new_sync(system, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START, nullptr,
                                         "org.freedesktop.login1", path.c_str(),
                                         "org.freedesktop.login1.Session", nullptr, nullptr);
    // The proxy keeps its own reference to the connection, so this one can go.
    g_object_unref(system);
    if (!session_) {
        log.info("logind knows no session of this program, so its lock is not followed");
        return;
    }
    auto signal = +[](GDBusProxy*, gchar*, gchar* name, GVariant*, gpointer data) {
        static_cast<DbusScreenLock*>(data)->sessionSignal(name);
    };
    auto properties = +[](GDBusProxy*, GVariant*, GStrv, gpointer data) {
        auto* self = static_cast<DbusScreenLock*>(data);
        // The hint is the lasting word: once it says unlocked, an earlier Lock is over.
        GVariant* hint = g_dbus_proxy_get_cached_property(self->session_, "LockedHint");
        // A hint that is missing or true leaves lockSignalled_ as it was; only a definite false
        // clears it.
        if (hint && g_variant_is_of_type(hint, G_VARIANT_TYPE_BOOLEAN) &&
            !g_variant_get_boolean(hint))
            self->lockSignalled_ = false;
        if (hint) g_variant_unref(hint);
        self->changed_();
    };
    g_signal_connect(session_, "g-signal", G_CALLBACK(signal), this);
    g_signal_connect(session_, "g-properties-changed", G_CALLBACK(properties), this);
}

// Keeps the last of the two signals: Lock then Unlock ends at false, Unlock then Lock at true.
// Other signals of the session leave the flag alone and cause no notification.
void DbusScreenLock::sessionSignal(const std::string& signal) {
    if (signal != "Lock" && signal != "Unlock") return;
    lockSignalled_ = signal == "Lock";
    changed_();
}

}  // namespace nivora
