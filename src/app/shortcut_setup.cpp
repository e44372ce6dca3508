/*
 * The shortcut list itself is the only state: if it holds entries whose command starts with our
 * prefix, they are removed, otherwise three are added.
 */
#include "app/shortcut_setup.hpp"

#include <algorithm>
#include <iterator>

namespace nivora {

Expected<ShortcutChange> toggleCustomShortcuts(CustomShortcuts& shortcuts,
                                               const std::string& applicationId) {
    // The closing space ends the id: with id "a.b", the command "gapplication action a.bc shake"
    // does not match.
    const std::string ours = "gapplication action " + applicationId + " ";
    std::vector<CustomShortcut> found;
    std::ranges::copy_if(shortcuts.list(), std::back_inserter(found),
                         [&](const CustomShortcut& s) { return s.command.starts_with(ours); });
    if (!found.empty()) {
        TRY(shortcuts.remove(found));
        return ShortcutChange::removed;
    }
    // The hot keys of X11 sessions, Control+Alt and a letter.
    TRY(shortcuts.add({
        {"Nivora: make a shelf", ours + "make-shelf", "<Control><Alt>s"},
        {"Nivora: bury the selected icons", ours + "bury-selected", "<Control><Alt>b"},
        {"Nivora: zoom the globe", ours + "toggle-zoom", "<Control><Alt>z"},
    }));
    return ShortcutChange::added;
}

}  // namespace nivora
