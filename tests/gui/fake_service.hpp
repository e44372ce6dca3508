#pragma once
// A system service played by the test on the private session bus (UPower, a screen saver,
// logind): its objects, their properties and the answers of their methods, served on a thread of
// its own so that the test may wait as it likes. The program finds the system bus's services there
// when its DBUS_SYSTEM_BUS_ADDRESS names the session bus (sessionBusEnv()).
#include <gio/gio.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nivora::test {

// The variables that point a program's system bus at the private session bus.
std::map<std::string, std::string> sessionBusEnv();

class FakeService {
  public:
    struct Object {
        std::string path;
        std::string xml;  // a <node> with one interface
    };
    // Serves the objects and then takes the name; both are done when it returns.
    FakeService(const std::string& name, const std::vector<Object>& objects);
    ~FakeService();  // the name goes with the connection
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // Sets a property (the value is taken) and announces the change with PropertiesChanged.
    void set(const std::string& path, const std::string& property, GVariant* value);
    // What a method answers from now on (the value is taken); without one it answers nothing.
    void answer(const std::string& method, GVariant* reply);
    void emit(const std::string& path, const std::string& signal, GVariant* parameters);
    bool ok() const { return owned_; }
    // The calls of a method so far: their callers' unique names and parameters (a reference each).
    struct Call {
        std::string sender;
        GVariant* parameters;
    };
    std::vector<Call> calls(const std::string& method) const;

  private:
    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                     const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                     gpointer self);
    static GVariant* property(GDBusConnection*, const gchar*, const gchar* path, const gchar*,
                              const gchar* name, GError**, gpointer self);

    GMainContext* context_;
    GMainLoop* loop_;
    GDBusConnection* bus_ = nullptr;
    std::map<std::string, std::string> interfaces_;  // by path
    std::vector<unsigned> registrations_;
    bool owned_ = false;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, GVariant*> properties_;  // (path, name)
    std::map<std::string, GVariant*> answers_;
    std::vector<std::pair<std::string, Call>> calls_;  // by method, in their order
    std::thread thread_;
};

}  // namespace nivora::test
