#pragma once
// Hot keys through the desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts),
// where a Wayland session offers them (KDE Plasma): no program may grab keys there, so the portal
// asks the user once which keys to give the program's shortcuts and tells each press. The keys
// added while the program starts are bound together, once the start is over.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/hot_keys.hpp"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace nivora {

class PortalHotKeys : public HotKeys {
  public:
    // Nothing when the session bus has no portal with global shortcuts.
    static std::unique_ptr<PortalHotKeys> offered(GDBusConnection* bus);
    ~PortalHotKeys() override;
    PortalHotKeys(const PortalHotKeys&) = delete;
    PortalHotKeys& operator=(const PortalHotKeys&) = delete;

    // Always 0: which key the user gives a shortcut is the portal's to say.
    int add(int id, char key, std::uint32_t modifiers, const std::string& description,
            std::function<void()> onPress) override;

  private:
    explicit PortalHotKeys(GDBusConnection* bus);
    struct Shortcut {
        std::string trigger;  // as the portal writes keys: "CTRL+ALT+z"
        std::string description;
        std::function<void()> onPress;
    };
    // Each portal call answers with a request whose Response signal brings the result.
    void ask(const char* method, GVariant* parameters, const std::string& token,
             std::function<void(unsigned response, GVariant* results)> answered);
    static void responded(GDBusConnection*, const char*, const char* path, const char*, const char*,
                          GVariant* parameters, void* self);
    void createSession();
    void bind();
    void pressed(const std::string& shortcut);

    GDBusConnection* bus_;
    std::map<std::string, Shortcut> shortcuts_;  // by the portal's shortcut id
    std::string session_;                        // the portal's session, once made
    unsigned activated_ = 0;                     // the subscription to presses
    unsigned pending_ = 0;                       // the idle that binds the keys added
    struct Request;
    std::map<std::string, std::unique_ptr<Request>> requests_;  // by the request's path
    unsigned next_ = 0;
};

}  // namespace nivora
