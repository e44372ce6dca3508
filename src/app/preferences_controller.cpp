/*
 * Turns the tray menu's items into the pages of the preferences window and runs what is chosen
 * there as menu commands. The constructor registers the commands and listens for rebuilds, so it
 * has to run before the menu is opened; start() comes after that, because show() does nothing
 * while the menu is closed. Pages are built afresh from a MenuState, both when the window is shown
 * and when a rebuild finds it open. Choices go back through the shared Commands, except for a
 * reset, which is confirmed first.
 */
#include "app/preferences_controller.hpp"

#include <algorithm>

#include "app/feedback.hpp"
#include "base/translation.hpp"
#include "build_config.hpp"
#include "menu/globe_sections.hpp"
#include "menu/menu_items.hpp"
#include "menu/preference_pages.hpp"
#include "settings/setting_table.hpp"

namespace nivora {
namespace {

// What the desktop's page adds to the menu: how fresh the files are, as the other looks' menu
// tells it, and the kept-out names, each let back alone.
Menu desktopRows(const MenuState& state) {
    Menu rows = freshnessItems(state.icons);
    // The kept-out name travels as the item's represented value, which show() hands on to
    // "keep-in" when the item is chosen.
    Menu keptOut;
    for (const std::string& name : state.keptOut)
        keptOut.push_back(menu::command(
            printed(_("Let \u201c%s\u201d get snow again"), name.c_str()), "keep-in", name));
    // With no names a disabled line stands in for the submenu, which would otherwise open empty.
    if (keptOut.empty()) {
        rows.push_back(menu::disabled(_("Nothing is kept out of the snow.")));
    } else {
        // The count is taken before the list is moved into the submenu; two names give "Kept out
        // of the snow (2)".
        std::string title = printed(_("Kept out of the snow (%d)"), int(keptOut.size()));
        rows.push_back(menu::submenu(std::move(title), std::move(keptOut)));
    }
    return rows;
}

// The settings' page ends with what the menu cannot show: the system's choice and the keys.
Menu settingsRows(const MenuState& state, bool systemReducesMotion) {
    // Missing hot keys are checked first, since buryKeyOK says nothing useful without them; after
    // that the bury key is named only if it could be registered.
    return {
        menu::disabled(systemReducesMotion
                           ? _("The system's setting asks for reduced motion.")
                           : _("The system's setting does not ask for reduced motion.")),
        menu::disabled(!state.hotKeys ? _("Hot keys: set in the compositor (see \"man nivora\")")
                       : state.buryKeyOK
                           ? _("Keys: Ctrl+Alt+Z zooms the globe in and out, Ctrl+Alt+S makes a "
                               "shelf of the selected icons, Ctrl+Alt+B buries them under snow.")
                           : _("Keys: Ctrl+Alt+Z zooms the globe in and out, Ctrl+Alt+S makes a "
                               "shelf of the selected icons."))};
}

Menu aboutPage() {
    return {menu::header(_("About")),
            menu::disabled("Nivora " + appVersion(build::kVersion, build::kBuildNumber)),
            menu::disabled(_("These preferences open from the tray menu, by starting Nivora again "
                             "(or choosing Preferences in the application launcher), and with "
                             "\u201cnivora --preferences\u201d.")),
            menu::command(_("Show the log file"), "show-log")};
}

}  // namespace

PreferencesController::PreferencesController(Platform& platform, const Options& options,
                                             MenuController& menu, std::filesystem::path assetRoot)
    : platform_(platform), options_(options), menu_(menu), assetRoot_(std::move(assetRoot)) {
    // Without a preferences window neither command is added and no rebuild is listened to.
    if (!platform_.preferences) return;
    menu_.commands().add("preferences", [this] { show(); });
    menu_.commands().add("show-log", [this] {
        platform_.workspace.revealFile(platform_.paths.support / "debug.log");
    });
    // A closed window is skipped, since show() builds its pages from the current state anyway.
    menu_.observe(guard_.wrap([this](const MenuState& state) {
        if (platform_.preferences->isOpen()) platform_.preferences->update(pages(state));
    }));
}

void PreferencesController::start() {
    if (!platform_.preferences) return;
    if (platform_.actions) platform_.actions->onActivate(guard_.wrap([this] { show(); }));
    // The window opens at the size it was left at, in this run or an earlier one.
    WindowSize size;
    // Anything but an array of exactly two doubles is ignored, and size keeps the defaults of
    // WindowSize. A stored pair of 640.0 and 480.0 gives 640 by 480; the casts drop any fraction.
    if (auto stored = platform_.defaults.get("preferencesSize"); stored && stored->is<Array>()) {
        const Array& pair = *stored->as<Array>();
        if (pair.size() == 2 && pair[0].is<double>() && pair[1].is<double>())
            size = {int(*pair[0].as<double>()), int(*pair[1].as<double>())};
    }
    // The size is written as doubles because the check above accepts no other type on the next
    // run.
    platform_.preferences->remember(size, guard_.wrap([this](WindowSize left) {
        platform_.defaults.set("preferencesSize",
                               Array{Value(double(left.width)), Value(double(left.height))});
    }));
    if (options_.has("--preferences")) show();
}

// Asking for the current state calls a function that is empty until the menu opens, hence the
// check before it.
void PreferencesController::show() {
    if (!platform_.preferences || !menu_.isOpen()) return;
    platform_.preferences->show(pages(menu_.current()), guard_.wrap([this](const MenuItem& item) {
        if (item.action == "reset")
            confirmReset();
        else
            menu_.commands().run(item.action, item.represented);
    }));
}

// A button in a window is pressed more lightly than a menu item is chosen: it asks first.
void PreferencesController::confirmReset() {
    // Without panels the question cannot be put, so nothing is reset.
    if (!platform_.panels) return;
    platform_.panels->alert(
        {.message = _("Reset all settings?"),
         .informative =
             _("The scene, the globe, the falling things and the snow on old files go back "
               "to how Nivora started out. Buried icons, shelves and tidied files stay."),
         .field = std::nullopt,
         .buttons = {_("Reset"), _("Cancel")}},
        guard_.wrap([this](AlertAnswer answer) {
            // Buttons are counted from 0 in the order listed above, so 0 is Reset and any other
            // answer leaves the settings alone.
            if (answer.button == 0) menu_.commands().run("reset", std::nullopt);
        }));
}

// The window holds every setting, whichever look the tray's menu is for, and every look, which
// the globe's menu leaves out.
PreferencePages PreferencesController::pages(const MenuState& state) const {
    // Three insertions extend the globe's menu before it is cut into pages. Inserting into a
    // vector invalidates its iterators, so each position is looked up only after the insertion
    // before it.
    Menu menu = globeMenu(state);
    // The scene submenu is recognised by the action of its first item, which doesn't change with
    // the language; the check for an empty submenu must come before front().
    const auto scenes = std::find_if(menu.begin(), menu.end(), [](const MenuItem& item) {
        return !item.submenu.empty() && item.submenu.front().action == "scene";
    });
    if (scenes != menu.end())
        menu.insert(scenes + 1, menu::submenu(_("Look"), menu::lookItems(state.theme)));
    const Menu desktop = desktopRows(state);
    // This header is found by its translated title, so the text here must be the one globeMenu
    // uses. If it is not found, the desktop rows go at the end of the menu.
    const auto settings = std::find_if(menu.begin(), menu.end(), [](const MenuItem& item) {
        return item.kind == MenuItem::Kind::header && item.title == _("Settings");
    });
    menu.insert(settings, desktop.begin(), desktop.end());
    // The settings rows go in before the About header, so they still follow the settings they
    // belong to.
    for (Menu rows : {settingsRows(state, platform_.workspace.reduceMotion()), aboutPage()})
        menu.insert(menu.end(), rows.begin(), rows.end());
    return preferencePages(menu, {assetRoot_, settingText(state.gs, "scene")});
}

}  // namespace nivora
