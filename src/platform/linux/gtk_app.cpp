#include "platform/linux/gtk_app.hpp"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>
#include <wayland-client.h>

#include <csignal>
#include <utility>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"session"};

// Null stands for an action without a parameter, which is how g_simple_action_new reads it.
const GVariantType* variantType(ParameterType type) {
    switch (type) {
        case ParameterType::none:
            return nullptr;
        case ParameterType::text:
            return G_VARIANT_TYPE_STRING;
        case ParameterType::number:
            return G_VARIANT_TYPE_DOUBLE;
        case ParameterType::flag:
            return G_VARIANT_TYPE_BOOLEAN;
    }
    return nullptr;
}

// A parameter of a type no action takes becomes an empty list, which every check refuses.
std::optional<Value> valueOf(GVariant* parameter) {
    // No parameter at all stays distinct from one of a wrong type, which ends as the empty list
    // below.
    if (!parameter) return std::nullopt;
    if (g_variant_is_of_type(parameter, G_VARIANT_TYPE_STRING))
        return Value(std::string(g_variant_get_string(parameter, nullptr)));
    if (g_variant_is_of_type(parameter, G_VARIANT_TYPE_DOUBLE))
        return Value(g_variant_get_double(parameter));
    if (g_variant_is_of_type(parameter, G_VARIANT_TYPE_BOOLEAN))
        return Value(bool(g_variant_get_boolean(parameter)));
    return Value(Array{});
}

// A state of a kind no action has is none.
GVariant* variantOf(const Value& value) {
    if (const std::string* text = value.as<std::string>())
        return g_variant_new_string(text->c_str());
    if (const double* number = value.as<double>()) return g_variant_new_double(*number);
    if (const bool* flag = value.as<bool>()) return g_variant_new_boolean(*flag);
    return nullptr;
}

// Actions can be activated through GLib's own interface or the freedesktop one, so both are
// recognised. Either header can be null and is tested before it is compared.
bool isActivation(GDBusMessage* message) {
    const char* interface = g_dbus_message_get_interface(message);
    const char* member = g_dbus_message_get_member(message);
    if (!interface || !member) return false;
    return (g_str_equal(interface, "org.gtk.Actions") && g_str_equal(member, "Activate")) ||
           (g_str_equal(interface, "org.freedesktop.Application") &&
            g_str_equal(member, "ActivateAction"));
}

// The X server going away is the session ending, not a failure (GDK's own handler exits with 1).
// Nothing can be drawn or asked any more, and every file is written whole by a rename, so the
// program ends here, without running destructors that would talk to the server.
int displayGone(Display*) {
    log.info("the display has gone: the session is over");
    _exit(0);
}

// The same for the Wayland compositor, whose going GDK meets with status 1 ("Error reading events
// from display"), or as it flushes its requests before the loop's poll. This source comes before
// GDK's: its prepare looks for the hang-up before GDK's flushes, its check after the poll, and the
// loop then neither reads nor dispatches GDK's events.
struct CompositorWatch {
    GSource source;
    GPollFD connection;
};

gboolean compositorGone(GSource* source, gint* timeout) {
    *timeout = -1;
    pollfd connection{static_cast<int>(reinterpret_cast<CompositorWatch*>(source)->connection.fd),
                      0, 0};
    return poll(&connection, 1, 0) == 1 && (connection.revents & (POLLHUP | POLLERR));
}

gboolean compositorGoneAfterPoll(GSource* source) {
    return (reinterpret_cast<CompositorWatch*>(source)->connection.revents &
            (G_IO_HUP | G_IO_ERR)) != 0;
}

gboolean leaveWithTheCompositor(GSource*, GSourceFunc, gpointer) {
    log.info("the Wayland compositor has gone: the session is over");
    _exit(0);
}

GSourceFuncs compositorWatchFuncs{
    compositorGone, compositorGoneAfterPoll, leaveWithTheCompositor, nullptr, nullptr, nullptr};

unsigned watchCompositor(wl_display* display) {
    GSource* source = g_source_new(&compositorWatchFuncs, sizeof(CompositorWatch));
    auto* watch = reinterpret_cast<CompositorWatch*>(source);
    watch->connection = {wl_display_get_fd(display), G_IO_HUP | G_IO_ERR, 0};
    g_source_add_poll(source, &watch->connection);
    g_source_set_priority(source, G_PRIORITY_HIGH);  // GDK's events have G_PRIORITY_DEFAULT
    g_source_set_name(source, "Wayland compositor watch");
    const unsigned id = g_source_attach(source, nullptr);
    g_source_unref(source);
    return id;
}

}  // namespace

// The action handlers and the bus filter keep this object's address, so it lives on the heap and
// does not move. bus is borrowed from the application, and filter stays 0 when there is no bus.
struct GtkApp::Published {
    ActionCheck check;
    ActionRun run;
    std::string path;
    GDBusConnection* bus = nullptr;
    guint filter = 0;
};

GtkApp::GtkApp(const std::string& appId)
    : app_(gtk_application_new(appId.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE)) {
    // A second copy hands its command line to the first, which shows its window unless the
    // session's autostart started it, and answers with the status the second copy exits with.
    auto commandLine = +[](GApplication*, GApplicationCommandLine* line, gpointer data) -> int {
        auto& self = *static_cast<GtkApp*>(data);
        if (std::exchange(self.ownStart_, false)) return 0;
        int argc = 0;
        gchar** argv = g_application_command_line_get_arguments(line, &argc);
        bool quiet = false;
        for (int i = 1; i < argc; ++i) quiet = quiet || g_str_equal(argv[i], "--autostart");
        g_strfreev(argv);
        if (!quiet && self.activated_) self.activated_();
        return 0;
    };
    g_signal_connect(app_, "command-line", G_CALLBACK(commandLine), this);
    // Launchers may activate the application over the bus without a command line.
    auto activate = +[](GApplication*, gpointer data) {
        auto& self = *static_cast<GtkApp*>(data);
        if (self.activated_) self.activated_();
    };
    g_signal_connect(app_, "activate", G_CALLBACK(activate), this);
}

GtkApp::~GtkApp() {
    for (guint source : signals_)
        if (source) g_source_remove(source);
    if (compositorWatch_) g_source_remove(compositorWatch_);
    if (bus_) {
        g_signal_handler_disconnect(bus_, busClosed_);
        g_object_unref(bus_);
    }
    unpublish();
    g_object_unref(app_);
    if (lockFd_ >= 0) close(lockFd_);
}

std::optional<int> GtkApp::claim(const std::filesystem::path& runtimeDir, int argc, char** argv) {
    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
        log.warning(std::string("the application could not register: ") + error->message);
        g_clear_error(&error);
    }
    if (g_application_get_is_remote(G_APPLICATION(app_)))
        return g_application_run(G_APPLICATION(app_), argc, argv);
    if (!g_application_get_dbus_connection(G_APPLICATION(app_))) {
        log.info("no session bus: a lock file keeps this copy single");
        const char* id = g_application_get_application_id(G_APPLICATION(app_));
        const auto lock = runtimeDir / (std::string(id) + ".lock");
        lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return 0;
    }
    quitOnSignals();
    endWithTheSession();
    return std::nullopt;
}

void GtkApp::endWithTheSession() {
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(displayGone);
    if (GDK_IS_WAYLAND_DISPLAY(display))
        compositorWatch_ = watchCompositor(gdk_wayland_display_get_wl_display(display));
    GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_));
    if (!bus) return;
    bus_ = G_DBUS_CONNECTION(g_object_ref(bus));
    // GDBus would raise SIGTERM; the run ends the same way, and says why.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    auto closed = +[](GDBusConnection*, gboolean, GError*, gpointer app) {
        log.info("the session bus has gone: the session is over");
        g_application_quit(G_APPLICATION(app));
    };
    busClosed_ = g_signal_connect(bus, "closed", G_CALLBACK(closed), app_);
}

void GtkApp::run() {
    // No window is registered with the application, so without this hold g_application_run would
    // return almost at once. Quitting ends the run despite the hold.
    g_application_hold(G_APPLICATION(app_));
    g_application_run(G_APPLICATION(app_), 0, nullptr);
    unpublish();
}

// Caught from the claim on, so a signal during the launch ends the run as soon as it starts.
void GtkApp::quitOnSignals() {
    auto quitOnSignal = [](gpointer app) -> gboolean {
        g_application_quit(G_APPLICATION(app));
        // Keeps the source alive, so the destructor's removal finds it.
        return G_SOURCE_CONTINUE;
    };
    signals_[0] = g_unix_signal_add(SIGTERM, quitOnSignal, app_);
    signals_[1] = g_unix_signal_add(SIGINT, quitOnSignal, app_);
}

// The checks belong to the application, which ends with the run.
void GtkApp::unpublish() {
    // The filter holds a pointer into published_, so it is removed before the object goes.
    if (published_ && published_->filter)
        g_dbus_connection_remove_filter(published_->bus, published_->filter);
    published_.reset();
}

void GtkApp::setState(const std::string& name, const Value& state) {
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(app_), name.c_str());
    GVariant* variant = variantOf(state);
    if (G_IS_SIMPLE_ACTION(action) && variant && g_action_get_state_type(action))
        g_simple_action_set_state(G_SIMPLE_ACTION(action), variant);
    else if (variant)
        g_variant_unref(g_variant_ref_sink(variant));
}

void GtkApp::onActivate(std::function<void()> activated) {
    activated_ = std::move(activated);
}

void GtkApp::quit() {
    g_application_quit(G_APPLICATION(app_));
}

void GtkApp::publish(std::vector<ActionDeclaration> actions, ActionCheck check, ActionRun run) {
    published_ = std::make_unique<Published>();
    published_->check = std::move(check);
    published_->run = std::move(run);
    for (const ActionDeclaration& declared : actions) {
        GVariant* state = declared.state ? variantOf(*declared.state) : nullptr;
        GSimpleAction* action =
            state ? g_simple_action_new_stateful(declared.name.c_str(),
                                                 variantType(declared.parameter), state)
                  : g_simple_action_new(declared.name.c_str(), variantType(declared.parameter));
        auto activate = +[](GSimpleAction* activated, GVariant* parameter, gpointer self) {
            auto& published = *static_cast<Published*>(self);
            published.run(g_action_get_name(G_ACTION(activated)), valueOf(parameter));
        };
        // A client asking for a value runs the command as choosing it would; the state follows
        // once the program has changed, through setState.
        auto changeState = +[](GSimpleAction* changed, GVariant* requested, gpointer self) {
            auto& published = *static_cast<Published*>(self);
            const char* name = g_action_get_name(G_ACTION(changed));
            GVariant* now = g_action_get_state(G_ACTION(changed));
            const bool sameType = g_variant_is_of_type(requested, g_variant_get_type(now));
            const bool differs = sameType && !g_variant_equal(now, requested);
            g_variant_unref(now);
            if (!differs) return;
            if (!g_action_get_parameter_type(G_ACTION(changed))) {
                published.run(name, std::nullopt);  // an on/off: the other value toggles it
                return;
            }
            const std::optional<Value> value = valueOf(requested);
            if (auto checked = published.check(name, value))
                published.run(name, value);
            else
                log.warning(checked.error().text);
        };
        g_signal_connect(action, "activate", G_CALLBACK(activate), published_.get());
        if (state)
            g_signal_connect(action, "change-state", G_CALLBACK(changeState), published_.get());
        g_action_map_add_action(G_ACTION_MAP(app_), G_ACTION(action));
        g_object_unref(action);
    }
    published_->bus = g_application_get_dbus_connection(G_APPLICATION(app_));
    if (!published_->bus) return;
    published_->path = g_application_get_dbus_object_path(G_APPLICATION(app_));
    // Activations are checked as they arrive, so a refused one answers its caller with an error
    // instead of vanishing; this runs on the bus's own thread.
    auto filter = +[](GDBusConnection* bus, GDBusMessage* message, gboolean incoming,
                      gpointer self) -> GDBusMessage* {
        auto& published = *static_cast<Published*>(self);
        if (!incoming ||
            g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
            !isActivation(message) ||
            g_strcmp0(g_dbus_message_get_path(message), published.path.c_str()) != 0)
            return message;
        GVariant* body = g_dbus_message_get_body(message);
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(sava{sv})"))) return message;
        const gchar* name = nullptr;
        GVariantIter* parameters = nullptr;
        g_variant_get(body, "(&sava{sv})", &name, &parameters, nullptr);
        GVariant* parameter = nullptr;
        g_variant_iter_next(parameters, "v", &parameter);
        g_variant_iter_free(parameters);
        auto checked = published.check(name, valueOf(parameter));
        if (parameter) g_variant_unref(parameter);
        if (checked) return message;
        GDBusMessage* refusal = g_dbus_message_new_method_error_literal(
            message, "org.freedesktop.DBus.Error.InvalidArgs", checked.error().text.c_str());
        g_dbus_connection_send_message(bus, refusal, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr,
                                       nullptr);
        g_object_unref(refusal);
        g_object_unref(message);
        return nullptr;
    };
    published_->filter =
        g_dbus_connection_add_filter(published_->bus, filter, published_.get(), nullptr);
}

}  // namespace nivora
