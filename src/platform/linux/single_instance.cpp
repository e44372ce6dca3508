/*
 * Decides whether this process is the first copy, by asking the session bus for a name or, if the
 * bus gives no answer, by locking a file. The connection and the lock descriptor are kept as
 * members until destruction.
 */
#include "platform/linux/single_instance.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/file.h>
#include <unistd.h>

namespace nivora {
namespace {
constexpr guint32 kPrimaryOwner = 1;  // RequestName reply
constexpr guint32 kDoNotQueue = 4;    // RequestName flag
}  // namespace

SingleInstance::SingleInstance(std::string appId, std::filesystem::path runtimeDir)
    : appId_(std::move(appId)), runtimeDir_(std::move(runtimeDir)) {}

SingleInstance::~SingleInstance() {
    if (bus_) g_object_unref(bus_);
    if (lockFd_ >= 0) close(lockFd_);
}

bool SingleInstance::claim() {
    GError* error = nullptr;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus_) {
        GVariant* reply = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", appId_.c_str(), kDoNotQueue),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (reply) {
            guint32 result = 0;
            g_variant_get(reply, "(u)", &result);
            g_variant_unref(reply);
            return result == kPrimaryOwner;
        }
    }
    g_clear_error(&error);
    auto lock = runtimeDir_ / (appId_ + ".lock");
    lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The lock counts, not the file: one left behind by an ended process can be locked again.
    return lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace nivora
