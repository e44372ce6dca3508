#include "menu/status_menu.hpp"

#include "menu/globe_sections.hpp"
#include "menu/menu_items.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

using namespace menu;

std::string title(const MenuState& state) {
    if (state.wallpaperOff) return "Nivora (off)";
    if (state.forcedPause) return "Nivora (paused)";
    return "Nivora";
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
    for (std::size_t i = 0; i < 9 && i < looks.size(); ++i)
        items.push_back(command(looks[i].label, "theme", looks[i].theme));
    return items;
}

Menu oldFilesItems(const IconRows& icons) {
    Menu items;
    for (const IconRows::OldFile& file : icons.oldFiles)
        items.push_back(command(file.title, "reveal-file", file.name));
    if (!icons.moreOldFiles.empty()) items.push_back(disabled(icons.moreOldFiles));
    return items;
}

template <class Choices>
Menu pageChoices(const Choices& choices, const std::string& action) {
    Menu items;
    for (const auto& c : choices) {
        if constexpr (requires { c.hour; })
            items.push_back(command(c.label, action, c.hour));
        else
            items.push_back(command(c.label, action, c.id));
    }
    return items;
}

}  // namespace

Menu freshnessItems(const IconRows& icons) {
    return {disabled(icons.freshnessTitle), submenu(icons.oldFilesTitle, oldFilesItems(icons))};
}

StatusIcon statusIcon(const MenuState& state) {
    if (state.wallpaperOff) return {"weather-clear-night", "💤"};
    if (!isGlobeLook(state.theme)) return {"accessories-dictionary", "📚"};
    if (state.forcedPause) return {"media-playback-pause", "⏸"};
    return {"weather-snow", "❄️"};
}

Menu globeMenu(const MenuState& state) {
    Menu menu;
    menu.push_back(disabled(title(state)));
    if (state.icons.desktopUnreadable)
        menu.push_back(command("⚠︎ Desktop folder can't be read", "open-desktop-parent"));
    addSection(menu, "Wallpaper", wallpaperSection(state));
    addSection(menu, "The globe", globeSection(state.gs));
    addSection(menu, "Your desktop", desktopSection(state));
    addSection(menu, "Settings", settingsSection(state));
    menu.push_back(separator());
    menu.push_back(quitItem("Quit Nivora"));
    return available(std::move(menu), state);
}

Menu buildOldMenu(const MenuState& state) {
    MenuItem makeShelf = command("Make shelf from selected icons", "make-shelf");
    makeShelf.key = "<Control><Alt>s";
    const char* editTitle = state.editingShelves ? "Done editing shelves" : "Edit shelves…";
    const Menu freshness = freshnessItems(state.icons);
    Menu menu{makeShelf,
              command(editTitle, "edit-shelves"),
              command("Remove all shelves", "remove-shelves"),
              separator(),
              submenu("Time of day", pageChoices(timesOfDay, "time")),
              submenu("Season", pageChoices(seasons, "season")),
              submenu("Weather", pageChoices(weathers, "weather")),
              separator(),
              freshness[0],
              freshness[1],
              separator(),
              submenu("Other looks (old tests)", oldLooksItems()),
              submenu("Back to loose shelves", {command("Loose shelves", "theme", "shelves")}),
              separator(),
              command("Preferences…", "preferences"),
              quitItem("Quit")};
    return available(std::move(menu), state);
}

Menu statusMenu(const MenuState& state) {
    return isGlobeLook(state.theme) ? globeMenu(state) : buildOldMenu(state);
}

}  // namespace nivora
