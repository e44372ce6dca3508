/*
 * An implementation of FileActions without data members: each call works from its arguments alone,
 * and nothing is remembered between two calls. Operations that can fail tell so in their
 * Expected<> result, while showing entries or their properties returns nothing and falls back by
 * itself.
 */
#pragma once
// Opening, launching, trashing, dropping and showing desktop entries through GIO and the file
// manager's bus interface, and messages and questions in GTK dialogs.
#include "platform/icon_layer_view.hpp"

namespace nivora {

class GioFileActions : public FileActions {
  public:
    // Opens with the default application for the entry; launch() is the call that runs a
    // launcher's own command.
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
    // Gives back messages for the sources that failed, already worded for the user.
    std::vector<std::string> link(const std::vector<std::filesystem::path>& sources,
                                  const std::filesystem::path& folder) override;
    Expected<> restore(const std::filesystem::path& entry) override;
    Expected<> remove(const std::filesystem::path& entry) override;
    // Returns before the user has answered, so what has to follow a yes belongs in the function.
    void confirm(const std::string& question, const std::string& detail, const std::string& action,
                 std::function<void()> yes) override;
    void offerUndo(const std::string& text, std::function<void()> undo) override;
    // The ids found here are what openWith() takes as applicationId.
    std::vector<FileApplication> applicationsFor(const std::filesystem::path& entry) override;
    Expected<> openWith(const std::vector<std::filesystem::path>& entries,
                        const std::string& applicationId) override;
    void chooseApplication(const std::filesystem::path& entry) override;
    void showInFiles(const std::vector<std::filesystem::path>& entries) override;
    void showProperties(const std::vector<std::filesystem::path>& entries) override;
    Expected<> rename(const std::filesystem::path& entry, const std::string& name) override;
    Expected<> makeFolder(const std::filesystem::path& folder) override;
    void alert(const std::string& text) override;
};

}  // namespace nivora
