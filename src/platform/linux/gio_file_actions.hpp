#pragma once
// Opening, launching, trashing and dropping desktop entries through GIO, and messages and
// questions in GTK dialogs.
#include "platform/icon_layer_view.hpp"

namespace nivora {

class GioFileActions : public FileActions {
  public:
    Expected<> open(const std::filesystem::path& entry) override;
    Expected<> trash(const std::filesystem::path& entry) override;
    LaunchFacts launchFacts(const std::filesystem::path& entry) override;
    std::string commandOf(const std::filesystem::path& launcher) override;
    Expected<> launch(const std::filesystem::path& launcher,
                      const std::vector<std::filesystem::path>& files) override;
    Expected<> trust(const std::filesystem::path& launcher) override;
    void askToLaunch(const LaunchQuestion& question,
                     std::function<void(LaunchAnswer)> answer) override;
    bool sameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b) override;
    void transfer(std::vector<std::filesystem::path> sources, const std::filesystem::path& folder,
                  DropAction action,
                  std::function<void(std::vector<std::string> failures)> done) override;
    void alert(const std::string& text) override;
};

}  // namespace nivora
