/*
 * Plays a D-Bus service inside the test process. The constructor opens a private connection,
 * registers the objects on its own main context, starts a thread to run that context and only then
 * asks for the bus name. Incoming calls and property reads are handled on that thread, while the
 * test changes answers and properties and reads recorded calls from its own; one mutex guards the
 * three containers they share. Those containers own a reference to each GVariant they hold,
 * released in the destructor once the thread has been joined.
 */
#include "gui/fake_service.hpp"

#include <cstdlib>

namespace nivora::test {

std::map<std::string, std::string> sessionBusEnv() {
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return {{"DBUS_SYSTEM_BUS_ADDRESS", session ? session : ""}};
}

FakeService::FakeService(const std::string& name, const std::vector<Object>& objects)
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    // A connection of its own, not the process-wide one from g_bus_get_sync(), so the destructor
    // can close it and give up the name without cutting off other users of the session bus.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (address)
        bus_ = g_dbus_connection_new_for_address_sync(
            address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    g_free(address);
    // Without a bus no thread is started and owned_ stays false, so ok() tells the test that the
    // service is not there.
    if (!bus_) return;
    static const GDBusInterfaceVTable vtable{
        &FakeService::call, &FakeService::property, nullptr, {}};
    // Calls are served on the context current while registering: the service's own.
    g_main_context_push_thread_default(context_);
    for (const Object& object : objects) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(object.xml.c_str(), nullptr);
        if (!node) continue;
        // Copied into a std::string because the node is released below; set() and emit() look the
        // interface up here by object path.
        interfaces_[object.path] = node->interfaces[0]->name;
        registrations_.push_back(g_dbus_connection_register_object(
            bus_, object.path.c_str(), node->interfaces[0], &vtable, this, nullptr, nullptr));
        g_dbus_node_info_unref(node);
    }
    g_main_context_pop_thread_default(context_);
    thread_ = std::thread([this] { g_main_loop_run(loop_); });
    // Asked for last, so that a client that sees the name appear finds the objects already
    // registered. If another connection holds the name, the reply is 3 instead of 1 and ok() is
    // false.
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", name.c_str(), 4u /* do not queue */),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (!reply) return;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    owned_ = result == 1;  // the primary owner
}

FakeService::~FakeService() {
    if (bus_) {
        for (unsigned id : registrations_) g_dbus_connection_unregister_object(bus_, id);
        g_dbus_connection_close_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
    // Through the service's context: a quit before its loop has begun to run would be lost, and
    // the join would wait for good.
    g_main_context_invoke(
        context_,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        loop_);
    // Not joinable when the constructor found no bus. After the join no handler can run, so the
    // maps below are released without the lock.
    if (thread_.joinable()) thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    for (auto& [_, value] : properties_) g_variant_unref(value);
    for (auto& [_, value] : answers_) g_variant_unref(value);
    for (auto& [_, call] : calls_) g_variant_unref(call.parameters);
}

void FakeService::set(const std::string& path, const std::string& name, GVariant* value) {
    // Takes over a floating value, so that the builder below adds a reference of its own instead
    // of consuming the only one. The slot holds another, and the last line drops this one.
    g_variant_ref_sink(value);
    {
        // Stored before the signal goes out, so a client that reads the property on hearing it
        // gets the new value. The lock ends before emit(), whose flush would otherwise keep
        // property() waiting.
        std::lock_guard lock(mutex_);
        auto& slot = properties_[{path, name}];
        if (slot) g_variant_unref(slot);
        slot = g_variant_ref(value);
    }
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", name.c_str(), value);
    // The path must be one the constructor registered, since at() throws for others.
    emit(path, "org.freedesktop.DBus.Properties.PropertiesChanged",
         g_variant_new("(sa{sv}@as)", interfaces_.at(path).c_str(), &changed,
                       g_variant_new_strv(nullptr, 0)));
    g_variant_unref(value);
}

void FakeService::answer(const std::string& method, GVariant* reply) {
    std::lock_guard lock(mutex_);
    auto& slot = answers_[method];
    if (slot) g_variant_unref(slot);
    slot = g_variant_ref_sink(reply);
}

// A signal name with a dot names its interface; without, it is the object's own interface's.
void FakeService::emit(const std::string& path, const std::string& signal, GVariant* parameters) {
    // Split at the last dot: "org.freedesktop.DBus.Properties.PropertiesChanged" gives the
    // interface "org.freedesktop.DBus.Properties" and the member "PropertiesChanged".
    const auto dot = signal.rfind('.');
    const std::string interface =
        dot == std::string::npos ? interfaces_.at(path) : signal.substr(0, dot);
    const std::string member = dot == std::string::npos ? signal : signal.substr(dot + 1);
    g_dbus_connection_emit_signal(bus_, nullptr, path.c_str(), interface.c_str(), member.c_str(),
                                  parameters, nullptr);
    // Emitting only queues the message; the flush waits until it has been written to the bus.
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
}

std::vector<FakeService::Call> FakeService::calls(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const auto& [name, call] : calls_)
        if (name == method) out.push_back({call.sender, g_variant_ref(call.parameters)});
    return out;
}

// Recorded before it is answered, so a caller that has its reply is already in calls(). Answers
// are found by method name alone, whatever the object, and must be tuples; with none set, the null
// reply is sent as an empty one.
void FakeService::call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer data) {
    auto* self = static_cast<FakeService*>(data);
    GVariant* reply = nullptr;
    {
        std::lock_guard lock(self->mutex_);
        self->calls_.push_back({method, {sender, g_variant_ref(parameters)}});
        auto found = self->answers_.find(method);
        // A reference of its own, because answer() may replace the stored value once the lock is
        // released.
        if (found != self->answers_.end()) reply = g_variant_ref(found->second);
    }
    g_dbus_method_invocation_return_value(invocation, reply);
    if (reply) g_variant_unref(reply);
}

GVariant* FakeService::property(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                                const gchar* name, GError** error, gpointer data) {
    auto* self = static_cast<FakeService*>(data);
    std::lock_guard lock(self->mutex_);
    auto found = self->properties_.find({path, name});
    if (found != self->properties_.end()) return g_variant_ref(found->second);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no property %s", name);
    return nullptr;
}

}  // namespace nivora::test
