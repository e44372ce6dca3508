#pragma once
#include <filesystem>
#include <optional>

namespace nivora {

class LoginItem {
  public:
    virtual ~LoginItem() = default;
    // The system's login-item service, when the platform has one.
    virtual bool serviceAvailable() const = 0;
    virtual bool serviceEnabled() const = 0;
    virtual bool setServiceEnabled(bool on) = 0;
    // The fallback: a file that starts the program at login.
    virtual std::filesystem::path fallbackFile() const = 0;
    // The program as the login item starts it: this executable, links resolved.
    virtual std::filesystem::path program() const = 0;
};

}  // namespace nivora
