#pragma once
// Starting at login and the move from the program's earlier incarnation. Linux has no login-item
// service: the login item is the autostart entry, whose Exec line names the program.
#include <filesystem>
#include <string>

#include "platform/login_item.hpp"
#include "platform/paths.hpp"
#include "platform/settings_store.hpp"

namespace nivora {

class Login {
  public:
    // installed: a copy under an install prefix rather than a build tree.
    Login(LoginItem& item, std::filesystem::path executable, bool installed);

    bool enabled() const;
    void set(bool on);
    void writeEntry() const;
    // Points an entry of an installed copy at this copy.
    void repair();
    // The autostart entry's text for a program and its icon's name.
    static std::string entryText(const std::filesystem::path& executable, const std::string& icon);

  private:
    LoginItem& item_;
    std::filesystem::path executable_;
    bool installed_;
};

// A copy is installed when its prefix holds the asset folder at share/nivora/web.
bool isInstalledCopy(const std::filesystem::path& executable);

// The one-time clean start of an installed copy, the legacy data folder moved in when ours is
// still empty, and the legacy login item replaced by ours.
// True when the clean start happened: every stored value is gone.
bool migrateLegacy(Login& login, const LoginItem& item, SettingsStore& defaults, const Paths& paths,
                   bool installed, const std::string& legacyId);

}  // namespace nivora
