#pragma once
// One copy per session: the first owns the session-bus name of the application id; without a
// session bus, a lock file in the runtime folder plays that part.
#include <gio/gio.h>

#include <filesystem>
#include <string>

namespace nivora {

class SingleInstance {
  public:
    SingleInstance(std::string appId, std::filesystem::path runtimeDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the only copy; the claim lasts until destruction.
    bool claim();

  private:
    std::string appId_;
    std::filesystem::path runtimeDir_;
    GDBusConnection* bus_ = nullptr;
    int lockFd_ = -1;
};

}  // namespace nivora
