#pragma once
// The program's life as a GtkApplication: one copy per session through the application id on the
// session bus, the menu's commands as the application's actions there, activation and quit.
// Without a session bus the application runs on its own and a lock file keeps it single.
#include <filesystem>
#include <memory>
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

    // Starts GTK and claims the session; false when another copy already runs.
    bool claim(const std::filesystem::path& runtimeDir);
    // Runs until quit(), SIGTERM or SIGINT, or until the display or the session bus goes.
    void run();

    void publish(std::vector<ActionDeclaration> actions, ActionCheck check, ActionRun run) override;
    void quit() override;

  private:
    struct Published;
    void unpublish();
    void quitOnSignals();
    // A display or session bus that goes away ends the run cleanly.
    void endWithTheSession();
    GtkApplication* app_;
    std::unique_ptr<Published> published_;
    int lockFd_ = -1;
    unsigned signals_[2] = {0, 0};
    GDBusConnection* bus_ = nullptr;  // watched for its end
    unsigned long busClosed_ = 0;
};

}  // namespace nivora
