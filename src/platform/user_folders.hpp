#pragma once
// The user's Desktop folder, which the user may point to another folder while the program runs.
#include <filesystem>
#include <functional>

namespace nivora {

class UserFolders {
  public:
    virtual ~UserFolders() = default;
    // Called on the main loop with the new path each time the Desktop folder is set to another.
    virtual void onDesktopMoved(std::function<void(const std::filesystem::path&)> handler) = 0;
};

}  // namespace nivora
