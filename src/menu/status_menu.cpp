/*
 * Chooses the tray icon and builds the tray menu from a MenuState, keeping nothing between calls.
 * The current look decides between globeMenu, made of titled sections, and buildOldMenu, a fixed
 * list of rows. Both first lay out the full menu and pass it through available as their last step,
 * so the code that adds rows need not ask whether a command exists.
 */
#include "menu/status_menu.hpp"

#include "base/translation.hpp"
#include "menu/globe_sections.hpp"
#include "menu/menu_items.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

using namespace menu;

// Off outranks paused when both are set.
std::string title(const MenuState& state) {
    if (state.wallpaperOff) return _("Nivora (off)");
    if (state.forcedPause) return _("Nivora (paused)");
    return _("Nivora");
}

void addSection(Menu& menu, std::string name, Menu items) {
    menu.push_back(separator());
    menu.push_back(header(std::move(name)));
    for (MenuItem& item : items) menu.push_back(std::move(item));
}

MenuItem quitItem(std::string text) {
    MenuItem quit = command(std::move(text), "quit");
    quit.key = "<Control>q";
    return quit;
}

// Items whose command the program does not have yet are left out.
Menu available(Menu menu, const MenuState& state) {
    // Rows without an action, such as titles, separators and submenu parents, are kept, and
    // submenus are filtered the same way at any depth. state.available must hold a function:
    // calling an empty std::function throws std::bad_function_call.
    Menu kept;
    for (MenuItem& item : menu) {
        if (!item.action.empty() && !state.available(item.action)) continue;
        item.submenu = available(std::move(item.submenu), state);
        kept.push_back(std::move(item));
    }
    return kept;
}

Menu oldLooksItems() {
    Menu items;
    // Offers at most the first nine looks, or fewer when the table is shorter.
    for (std::size_t i = 0; i < 9 && i < looks.size(); ++i)
        items.push_back(command(_(looks[i].label.c_str()), "theme", looks[i].theme));
    return items;
}

Menu oldFilesItems(const IconRows& icons) {
    Menu items;
    // The row shows the title but carries the name, which is what "reveal-file" needs to find the
    // entry.
    for (const IconRows::OldFile& file : icons.oldFiles)
        items.push_back(command(file.title, "reveal-file", file.name));
    if (!icons.moreOldFiles.empty()) items.push_back(disabled(icons.moreOldFiles));
    return items;
}

template <class Choices>
Menu pageChoices(const Choices& choices, const std::string& action) {
    Menu items;
    for (const auto& c : choices) {
        // Decided at compile time for each table's entry type: one with an hour member sends the
        // hour, another its id. The branch not taken is discarded, so an entry type needs just one
        // of the two members.
        if constexpr (requires { c.hour; })
            items.push_back(command(_(c.label.c_str()), action, c.hour));
        else
            items.push_back(command(_(c.label.c_str()), action, c.id));
    }
    return items;
}

}  // namespace

// Returns two rows, the title first and the submenu second; buildOldMenu picks them by index and
// relies on that.
Menu freshnessItems(const IconRows& icons) {
    return {disabled(icons.freshnessTitle), submenu(icons.oldFilesTitle, oldFilesItems(icons))};
}

// The first match wins: off comes before the look, and the look before the pause, so a paused
// program with another look shows the books. userPaused has no influence here.
StatusIcon statusIcon(const MenuState& state) {
    if (state.wallpaperOff) return {"weather-clear-night", "💤"};
    if (!isGlobeLook(state.theme)) return {"accessories-dictionary", "📚"};
    if (state.forcedPause) return {"media-playback-pause", "⏸"};
    return {"weather-snow", "❄️"};
}

Menu globeMenu(const MenuState& state) {
    Menu menu;
    // This row is disabled and the warning below is not, which is how preferencePages leaves out
    // the first and keeps the second.
    menu.push_back(disabled(title(state)));
    if (state.icons.desktopUnreadable)
        menu.push_back(command(_("⚠︎ Desktop folder can't be read"), "open-desktop-parent"));
    addSection(menu, _("Wallpaper"), wallpaperSection(state));
    addSection(menu, _("The globe"), globeSection(state.gs));
    addSection(menu, _("Your desktop"), desktopSection(state));
    addSection(menu, _("Settings"), settingsSection(state));
    menu.push_back(separator());
    menu.push_back(quitItem(_("Quit Nivora")));
    return available(std::move(menu), state);
}

Menu buildOldMenu(const MenuState& state) {
    // Kept in a variable because command takes no key; the accelerator has to be set afterwards.
    MenuItem makeShelf = command(_("Make shelf from selected icons"), "make-shelf");
    makeShelf.key = "<Control><Alt>s";
    const char* editTitle = state.editingShelves ? _("Done editing shelves") : _("Edit shelves…");
    const Menu freshness = freshnessItems(state.icons);
    Menu menu{
        makeShelf,
        command(editTitle, "edit-shelves"),
        command(_("Remove all shelves"), "remove-shelves"),
        separator(),
        submenu(_("Time of day"), pageChoices(timesOfDay, "time")),
        submenu(_("Season"), pageChoices(seasons, "season")),
        submenu(_("Weather"), pageChoices(weathers, "weather")),
        separator(),
        freshness[0],
        freshness[1],
        separator(),
        submenu(_("Other looks (old tests)"), oldLooksItems()),
        submenu(_("Back to loose shelves"), {command(_("Loose shelves"), "theme", "shelves")}),
        separator(),
        command(_("Preferences…"), "preferences"),
        quitItem(_("Quit"))};
    return available(std::move(menu), state);
}

Menu statusMenu(const MenuState& state) {
    return isGlobeLook(state.theme) ? globeMenu(state) : buildOldMenu(state);
}

}  // namespace nivora
