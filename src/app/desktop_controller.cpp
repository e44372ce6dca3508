/*
 * Owns the icon model, the names buried in snow and, where the platform has a desktop port, the
 * shell that shows the icon layer. Settings and layers can arrive in either order, so the Trash
 * choice is remembered here and applied from both sides. Without the port the model is turned off
 * and the shell stays null, which the other methods check.
 */
#include "app/desktop_controller.hpp"

#include "settings/setting_table.hpp"

namespace nivora {

DesktopController::DesktopController(Platform& platform, MenuController& menu)
    : platform_(platform) {
    Commands& commands = menu.commands();
    if (platform_.desktop) {
        // The toggle command is added only in this branch, so without a desktop port the menu
        // finds no such command.
        shell_ = std::make_unique<DesktopShell>(platform_, *platform_.desktop, icons_);
        commands.add("toggle-desktop-icons", [this, &menu] {
            shell_->setOn(!shell_->on());
            menu.rebuild();
        });
        commands.stateOf("toggle-desktop-icons", [this] { return Value(shell_->on()); });
        // Covers a layer made after the settings were announced; settingsChanged() covers one that
        // already exists.
        shell_->onLayer([this](IconLayer* made) {
            if (made) made->showTrash(trashShown_);
        });
    } else {
        icons_.turnOff("this display has no desktop icon layer");
    }
    // The menu's row for a Desktop folder that can't be read shows where it should be.
    commands.add("open-desktop-parent",
                 [this] { platform_.workspace.revealFile(platform_.paths.desktop); });
}

// Starts afresh, then adds the stored names and those of the option. A stored value that is no
// array is ignored, as are entries that are not strings.
void DesktopController::readBuried(const Options& options) {
    buried_.clear();
    if (auto stored = platform_.defaults.get("buriedNames"); stored && stored->is<Array>())
        for (const auto& item : *stored->as<Array>())
            if (auto name = item.as<std::string>()) buried_.insert(*name);
    auto list = options.value("--bury");
    if (!list) return;
    size_t start = 0;
    // Empty parts are skipped and spaces are kept: "a,,b" gives "a" at 0, nothing at 2 and "b" at
    // 3, then start becomes 5, past the size of 4, and the loop ends.
    while (start <= list->size()) {
        size_t comma = list->find(',', start);
        if (comma == std::string::npos) comma = list->size();
        if (comma > start) buried_.insert(list->substr(start, comma - start));
        start = comma + 1;
    }
}

void DesktopController::settingsChanged(const Dict& settings) {
    trashShown_ = settingFlag(settings, "desktopTrash");
    if (IconLayer* shown = layer()) shown->showTrash(trashShown_);
}

void DesktopController::showIcons() {
    // On the loop's first turn, so that the launch reaches the loop (and its signal handlers) at
    // once.
    if (shell_) platform_.main.post(guard_.wrap([this] { shell_->showIcons(); }));
}

}  // namespace nivora
