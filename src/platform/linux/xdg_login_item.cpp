#include "platform/linux/xdg_login_item.hpp"

#include <system_error>

namespace nivora {

// The program's settings folder is $XDG_CONFIG_HOME/Nivora; autostart sits beside it.
XdgLoginItem::XdgLoginItem(const Paths& paths, const std::string& appId)
    : entry_(paths.config.parent_path() / "autostart" / (appId + ".desktop")) {}

std::filesystem::path XdgLoginItem::program() const {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("nivora") : self;
}

}  // namespace nivora
