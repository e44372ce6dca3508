/*
 * Builds the desktop's context menus as plain data, from facts the caller has gathered. Each
 * builder pushes items in the order they appear, and a shortcut is set through menu.back(), so
 * that line has to follow the push of its own item directly. An item carries an action word, and
 * where many items share one action, the represented value tells them apart. Listing the templates
 * is the one step that goes to the disk; desktopMenu takes such paths ready made.
 */
#include "desktop/desktop_menu.hpp"

#include <algorithm>
#include <array>

#include "base/translation.hpp"
#include "desktop/copy_names.hpp"

namespace nivora {
namespace {

// Without a represented value the field stays empty, which fits actions that need nothing beyond
// their word.
MenuItem item(std::string title, std::string action, std::optional<Value> represented = {}) {
    MenuItem made;
    made.title = std::move(title);
    made.action = std::move(action);
    made.represented = std::move(represented);
    return made;
}

MenuItem separator() {
    MenuItem made;
    made.kind = MenuItem::Kind::separator;
    return made;
}

// The parent gets no action of its own here, only the title and the nested items.
MenuItem submenu(std::string title, Menu items) {
    MenuItem made;
    made.title = std::move(title);
    made.submenu = std::move(items);
    return made;
}

// N_ only marks these titles for translation; desktopMenu looks the translation up with _ each
// time it builds the menu. The order of the rows is the order in the submenu.
constexpr std::array<std::pair<ArrangeOrder, const char*>, 4> arrangeTitles{{
    {ArrangeOrder::name, N_("By Name")},
    {ArrangeOrder::modified, N_("By Date Modified")},
    {ArrangeOrder::size, N_("By Size")},
    {ArrangeOrder::type, N_("By Type")},
}};

}  // namespace

// A folder that cannot be opened gives an empty list instead of an exception, since the iterator
// reports through the error code and then equals the end.
std::vector<std::filesystem::path> listTemplates(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // is_regular_file follows symbolic links, so a link to a file is kept, while a broken link
        // or a link to a folder drops out.
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(error)) continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return nameBefore(a.filename().string(), b.filename().string());
    });
    return files;
}

// A test of the prefix alone: a new word in desktop_action must start with "desktop." to count,
// and the program's own items must not.
bool isDesktopAction(const std::string& action) {
    return action.starts_with("desktop.");
}

Menu trashMenu(bool empty) {
    MenuItem emptying = item(_("Empty Trash"), desktop_action::emptyTrash);
    // Disabled rather than left out, so the menu has the same three rows either way.
    emptying.enabled = !empty;
    return {item(_("Open"), desktop_action::open), separator(), emptying};
}

Menu iconMenu(const IconMenuFacts& facts) {
    // Three selected entries give a title with the count, "Open 3 Items"; one gives plain "Open".
    Menu menu{item(facts.selected > 1 ? counted("Open %d Item", "Open %d Items", facts.selected)
                                      : std::string(_("Open")),
                   desktop_action::open)};
    // The id travels with the item because the name is only what the user sees.
    Menu with;
    for (const FileApplication& application : facts.applications) {
        with.push_back(item(application.name, desktop_action::openWith, Value(application.id)));
    }
    // Only a single entry gets the free choice of application, with a separator only if
    // applications stand above it. With several selected and no application known, the list stays
    // empty and "Open With" is not added at all.
    if (facts.selected == 1) {
        if (!with.empty()) with.push_back(separator());
        with.push_back(item(_("Other Application\u2026"), desktop_action::otherApplication));
    }
    if (!with.empty()) menu.push_back(submenu(_("Open With"), std::move(with)));
    if (facts.untrustedLauncher)
        menu.push_back(item(_("Allow Launching"), desktop_action::allowLaunching));
    menu.push_back(separator());
    menu.push_back(item(_("Cut"), desktop_action::cut));
    menu.back().key = "<Control>x";
    menu.push_back(item(_("Copy"), desktop_action::copy));
    menu.back().key = "<Control>c";
    if (facts.selected == 1) {
        menu.push_back(item(_("Rename\u2026"), desktop_action::rename));
        menu.back().key = "F2";
    }
    menu.push_back(separator());
    menu.push_back(item(_("Move to Trash"), desktop_action::trash));
    menu.back().key = "Delete";
    menu.push_back(separator());
    menu.push_back(item(_("Show in Files"), desktop_action::showInFiles));
    menu.push_back(item(_("Properties"), desktop_action::properties));
    return menu;
}

Menu desktopMenu(const DesktopMenuFacts& facts) {
    Menu menu{item(_("New Folder"), desktop_action::newFolder)};
    menu.back().key = "<Shift><Control>n";
    if (!facts.templates.empty()) {
        Menu documents;
        for (const auto& file : facts.templates) {
            const std::string name = file.filename().string();
            // The title drops the extension but the item carries the whole path, so templates that
            // share a stem still lead to different files.
            documents.push_back(item(splitName(name, false).stem, desktop_action::newDocument,
                                     Value(file.string())));
        }
        menu.push_back(submenu(_("New Document"), std::move(documents)));
    }
    menu.push_back(item(_("Paste"), desktop_action::paste));
    menu.back().key = "<Control>v";
    menu.push_back(separator());
    menu.push_back(item(_("Select All"), desktop_action::selectAll));
    menu.back().key = "<Control>a";
    Menu arrange;
    // The item carries the order's word, not its title, so the action does not depend on the
    // language.
    for (const auto& [order, title] : arrangeTitles) {
        arrange.push_back(
            item(_(title), desktop_action::arrange, Value(std::string(arrangeWord(order)))));
    }
    arrange.push_back(separator());
    MenuItem keep = item(_("Keep Arranged"), desktop_action::keepArranged);
    // Ticked for whichever order is kept; the menu does not show which one it is.
    keep.ticked = facts.keptArranged.has_value();
    arrange.push_back(keep);
    menu.push_back(submenu(_("Arrange Icons"), std::move(arrange)));
    menu.push_back(separator());
    menu.push_back(item(_("Open Desktop in Files"), desktop_action::openDesktop));
    // The separator comes only with own items, so the menu never ends in a bare line.
    if (!facts.own.empty()) {
        menu.push_back(separator());
        menu.insert(menu.end(), facts.own.begin(), facts.own.end());
    }
    return menu;
}

}  // namespace nivora
