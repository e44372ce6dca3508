#pragma once
// The program's life as a GtkApplication: one copy per session through the application id on the
// session bus, the menu's commands as the application's actions there, activation and quit.
// Without a session bus the application runs on its own and a lock file keeps it single.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app_actions.hpp"

typedef struct _GtkApplication GtkApplication;
typedef struct _GDBusConnection GDBusConnection;

namespace nivora {

class GtkApp : public AppActions {
  public:
    explicit GtkApp(const std::string& appId);
    ~GtkApp() override;
    GtkApp(const GtkApp&) = delete;
    GtkApp& operator=(const GtkApp&) = delete;

    // Starts GTK and claims the session. When another copy already runs it gets this command
    // line, and the status to exit with is returned.
    std::optional<int> claim(const std::filesystem::path& runtimeDir, int argc, char** argv);
    // Runs until quit(), SIGTERM or SIGINT, or until the display (X server or Wayland compositor)
    // or the session bus goes.
    void run();

    void publish(std::vector<ActionDeclaration> actions, ActionCheck check, ActionRun run) override;
    void quit() override;
    void setState(const std::string& name, const Value& state) override;
    void onActivate(std::function<void()> activated) override;

  private:
    struct Published;
    void unpublish();
    void quitOnSignals();
    // A display, compositor or session bus that goes away ends the run cleanly.
    void endWithTheSession();
    GtkApplication* app_;
    std::unique_ptr<Published> published_;
    std::function<void()> activated_;
    bool ownStart_ = true;  // the run's first command line is this copy's own
    int lockFd_ = -1;
    unsigned signals_[2] = {0, 0};
    unsigned compositorWatch_ = 0;    // the Wayland connection, watched for its end
    GDBusConnection* bus_ = nullptr;  // watched for its end
    unsigned long busClosed_ = 0;
};

}  // namespace nivora
