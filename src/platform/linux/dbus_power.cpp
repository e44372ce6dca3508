/*
 * Answers power questions from the cached properties of two system-bus proxies and reports changes
 * through one handler. The constructor creates the proxies synchronously and connects both to the
 * same callback, so later queries need no round trip on the bus. A missing OnBattery value sends
 * the query to sysfs, and a missing profile means no power saving. The lock state comes from
 * lock_, which reports through the same handler.
 */
#include "platform/linux/dbus_power.hpp"

#include <gio/gio.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"power"};

// The caller owns the result, which is null when no proxy could be made. A service that is not
// running still yields a proxy, which can pick up its properties once the service appears.
GDBusProxy* systemProxy(const char* name, const char* path, const char* interface) {
    GError* error = nullptr;
    GDBusProxy* proxy =
        g_dbus_proxy_new_for_bus_sync(G_BUS_TYPE_SYSTEM, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                      nullptr, name, path, interface, nullptr, &error);
    if (!proxy) {
        log.info(std::string("no system bus for ") + name + ": " + error->message);
        g_clear_error(&error);
        return nullptr;
    }
    gchar* owner = g_dbus_proxy_get_name_owner(proxy);
    if (!owner) log.info(std::string(name) + " is not running");
    g_free(owner);
    return proxy;
}

// A property of a proxy's last known state; null while its service is gone.
GVariant* property(GDBusProxy* proxy, const char* name) {
    return proxy ? g_dbus_proxy_get_cached_property(proxy, name) : nullptr;
}

// A file that cannot be read gives an empty line. A supply without a scope file therefore passes
// the "Device" test below and counts as the machine's own.
std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A battery of the machine (not of a mouse) that is discharging.
bool batteryDischarging() {
    // With an error code, a directory that cannot be opened gives an empty loop and the answer
    // false instead of an exception.
    std::error_code error;
    for (const auto& supply :
         std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        if (firstLine(supply.path() / "type") != "Battery") continue;
        if (firstLine(supply.path() / "scope") == "Device") continue;
        if (firstLine(supply.path() / "status") == "Discharging") return true;
    }
    return false;
}

}  // namespace

DbusPower::DbusPower()
    : upower_(systemProxy("org.freedesktop.UPower", "/org/freedesktop/UPower",
                          "org.freedesktop.UPower")),
      profiles_(systemProxy("net.hadess.PowerProfiles", "/net/hadess/PowerProfiles",
                            "net.hadess.PowerProfiles")) {
    auto changed = +[](GDBusProxy*, GVariant*, GStrv, gpointer self) {
        // The handler is looked up at each signal, so onChange() may set or replace it long after
        // the connection was made.
        auto& handler = static_cast<DbusPower*>(self)->changed_;
        if (handler) handler();
    };
    for (GDBusProxy* proxy : {upower_, profiles_})
        if (proxy) g_signal_connect(proxy, "g-properties-changed", G_CALLBACK(changed), this);
}

DbusPower::~DbusPower() {
    for (GDBusProxy* proxy : {upower_, profiles_}) {
        if (!proxy) continue;
        // The callback holds a bare this, so it is cut off first in case something else still
        // keeps the proxy alive.
        g_signal_handlers_disconnect_by_data(proxy, this);
        g_object_unref(proxy);
    }
}

bool DbusPower::onBattery() const {
    GVariant* value = property(upower_, "OnBattery");
    if (!value) return batteryDischarging();
    const bool on =
        g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    return on;
}

bool DbusPower::lowPowerMode() const {
    GVariant* value = property(profiles_, "ActiveProfile");
    if (!value) return false;
    const bool saver = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) &&
                       g_str_equal(g_variant_get_string(value, nullptr), "power-saver");
    g_variant_unref(value);
    return saver;
}

void DbusPower::onChange(std::function<void()> handler) {
    changed_ = std::move(handler);
}

}  // namespace nivora
