/*
 * Builds the menu's sections from the settings and state passed in, as a fresh Menu on every call;
 * nothing here changes a setting. A row that does something carries the name of its command and,
 * for a choice, the value to send with it. Ticks are worked out while building, so a menu shows
 * the state of that moment and has to be built again after a change. The section functions put the
 * helpers' menus into submenus, and ask state.available before adding rows whose command may not
 * be offered.
 */
#include "menu/globe_sections.hpp"

#include <algorithm>
#include <cmath>

#include "base/translation.hpp"
#include "menu/menu_items.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/setting_table.hpp"

namespace nivora::menu {
namespace {

// The id is both the value sent with "scene" and what is compared with the stored text, so a
// stored id that is not in sceneList leaves every row unticked.
Menu sceneItems(const Dict& gs) {
    const std::string current = settingText(gs, "scene");
    Menu items;
    for (const Choice& scene : sceneList)
        items.push_back(choice(_(scene.label.c_str()), "scene", scene.id, scene.id == current));
    return items;
}

Menu sizeAndPosition(const Dict& gs) {
    Menu items;
    items.push_back(stepped(gs, _("Globe size"), "zoom"));
    items.push_back(stepped(gs, _("Left / right"), "gx"));
    items.push_back(stepped(gs, _("Up / down"), "gy"));
    // Two settings decide this state: with manual on, the row shows off even while avoid is still
    // stored as on. Hence a command of its own instead of a toggle of one key.
    items.push_back(onOff(_("Keep the globe clear of my icons"), "toggle-auto", {},
                          settingFlag(gs, "avoid") && !settingFlag(gs, "manual")));
    items.push_back(separator());
    // The hour field holds a zoom here. The stored zoom may lie between the presets, so the tick
    // allows a difference below 0.5: a preset of 60 is ticked at 59.6 but not at 59.5.
    for (const HourChoice& size : globeSizes)
        items.push_back(choice(_(size.label.c_str()), "set", keyValue("zoom", size.hour),
                               std::abs(settingNumber(gs, "zoom") - size.hour) < 0.5));
    items.push_back(separator());
    const std::string room = settingText(gs, "room");
    for (const Choice& r : rooms)
        items.push_back(choice(_(r.label.c_str()), "room", r.id, r.id == room));
    return items;
}

Menu fallingThings(const Dict& gs) {
    const std::string current = settingText(gs, "fall");
    const std::string scene = settingText(gs, "scene");
    Menu items;
    // Shows what "auto" means for the current scene, which must have an entry in sceneTable, as
    // at() gives no default for a missing key.
    items.push_back(choice(printed(_("Scene's own (%s)"), sceneTable.at(scene).fall.c_str()),
                           "fall", "auto", current == "auto"));
    for (const Choice& kind : fallKinds)
        items.push_back(choice(_(kind.label.c_str()), "fall", kind.id, kind.id == current));
    items.push_back(separator());
    items.push_back(level(gs, _("Amount"), "snow"));
    items.push_back(level(gs, _("Speed"), "fallSpd"));
    return items;
}

// The strengths of the "glass" command, which sets every glass key at once.
const std::vector<LabelledValue> glassChoices = {{N_("Glass strength: Off"), 0},
                                                 {N_("Glass strength: Light"), 0.45},
                                                 {N_("Glass strength: Normal"), 0.8},
                                                 {N_("Glass strength: Strong"), 1.2}};

// 0 with the glass off, else the strength nearest to the rim's.
double glassStrength(const Dict& gs) {
    // Exactly the value of the Off choice, so that row is ticked whatever rim still holds.
    if (!settingFlag(gs, "fx")) return 0;
    std::vector<double> strengths;
    // Starts at 1 to leave Off out: with the glass on, a rim of 0.1 gives 0.45, not 0. A rim of
    // 0.7 gives 0.8, which is 0.1 away against 0.25 for 0.45.
    for (std::size_t i = 1; i < glassChoices.size(); ++i)
        strengths.push_back(glassChoices[i].value);
    return strengths[nearest(strengths, settingNumber(gs, "rim"))];
}

Menu glassLook(const Dict& gs) {
    const double current = glassStrength(gs);
    Menu items;
    // Comparing doubles with == works because current is 0 or a copy of a value from this same
    // table. The labels are only marked there and translated here, since the table is filled
    // before main starts the translation.
    for (const LabelledValue& c : glassChoices)
        items.push_back(choice(_(c.label.c_str()), "glass", c.value, c.value == current));
    items.push_back(separator());
    items.push_back(level(gs, _("Frosted patch behind icons"), "frost"));
    items.push_back(toggle(gs, _("Icons look like they sit behind the glass"), "iconGlass"));
    return items;
}

Menu snowOnOldFiles(const MenuState& state) {
    const Dict& gs = state.gs;
    Menu items;
    items.push_back(toggle(gs, _("Snow builds up on files you haven't touched"), "ageOn"));
    items.push_back(separator());
    items.push_back(ageChoices(gs, _("Snow starts after"), "ageStart"));
    items.push_back(ageChoices(gs, _("Mostly buried after"), "ageFull"));
    items.push_back(ageChoices(gs, _("How deep the snow gets"), "ageDepth"));
    items.push_back(toggle(gs, _("Keep piling up after that (for fun)"), "agePile"));
    items.push_back(toggle(gs, _("Folders get snow too"), "ageFolders"));
    items.push_back(separator());
    items.push_back(command(_("Never snow on the selected items"), "keep-out"));
    items.push_back(command(_("Snow on every item again"), "keep-out-clear"));
    items.push_back(command(_("Clear all snow now"), "clear-snow"));
    if (state.snowCleared)
        items.push_back(command(_("Undo: bring the snow back"), "undo-clear-snow"));
    items.push_back(disabled(_("Apps never get snow. Opening or changing a file clears it.")));
    items.push_back(disabled(state.icons.fileAgeLine));
    return items;
}

Menu whenIShake(const Dict& gs) {
    const bool tidyOn = settingFlag(gs, "tidyOn");
    Menu items;
    // Both rows send one command with opposite values, and their ticks are opposite too, so
    // exactly one is ticked.
    items.push_back(choice(_("Tidy old files and shake the snow"), "shake-mode", true, tidyOn));
    items.push_back(choice(_("Just shake the snow"), "shake-mode", false, !tidyOn));
    items.push_back(separator());
    items.push_back(ageChoices(gs, _("Files not opened or changed for"), "tidyDays"));
    items.push_back(command(_("Undo the last tidy"), "undo-tidy"));
    items.push_back(disabled(
        _("Old files go into the \u201cNivora\u201d folder. Apps and kept-out items stay.")));
    return items;
}

MenuItem buriedIcons(const MenuState& state) {
    Menu items;
    // Each row sends the icon's name, not its place in the list. Three names make five entries:
    // three rows, a separator and "Uncover all"; no names make an empty submenu.
    for (const std::string& name : state.buried)
        items.push_back(
            command(printed(_("Uncover \u201c%s\u201d"), name.c_str()), "uncover", name));
    if (!state.buried.empty()) {
        items.push_back(separator());
        items.push_back(command(_("Uncover all"), "uncover-all"));
    }
    const std::string title = state.buried.empty()
                                  ? _("Buried icons (none)")
                                  : printed(_("Buried icons (%d)"), int(state.buried.size()));
    return submenu(title, std::move(items), !state.buried.empty());
}

}  // namespace

// The first row's text names what picking it does, so it says "on" while the wallpaper is off; the
// pause row keeps its text and is given its state instead.
Menu wallpaperSection(const MenuState& state) {
    return {command(state.wallpaperOff ? _("Turn the wallpaper on") : _("Turn the wallpaper off"),
                    "toggle-off"),
            onOff(_("Pause the animation"), "pause", {}, state.userPaused),
            command(_("Shake the globe"), "shake")};
}

Menu globeSection(const Dict& gs) {
    return {submenu(printed(_("Scene: %s"), _(sceneLabel(settingText(gs, "scene")).c_str())),
                    sceneItems(gs)),
            submenu(_("Globe size and position"), sizeAndPosition(gs)),
            submenu(_("Falling things"), fallingThings(gs)),
            submenu(_("Glass look"), glassLook(gs))};
}

Menu desktopSection(const MenuState& state) {
    Menu items;
    if (state.available("toggle-desktop-icons"))
        items.push_back(
            onOff(_("Show the desktop icons"), "toggle-desktop-icons", {}, state.desktopIcons));
    items.push_back(submenu(_("Snow on old files"), snowOnOldFiles(state)));
    if (state.available("shake-mode"))
        items.push_back(submenu(_("When I shake the globe"), whenIShake(state.gs)));
    // The shortcut is only text in the label, there when buryKeyOK is set; the command is the same
    // either way.
    items.push_back(command(state.buryKeyOK ? _("Bury selected icons under snow   (Ctrl+Alt+B)")
                                            : _("Bury selected icons under snow"),
                            "bury-selected"));
    // One check stands for both commands of this submenu, "uncover" and "uncover-all".
    if (state.available("uncover-all")) items.push_back(buriedIcons(state));
    items.push_back(toggle(state.gs, _("Show the Trash on the desktop"), "desktopTrash"));
    return items;
}

Menu settingsSection(const MenuState& state) {
    const Dict& gs = state.gs;
    Menu items;
    // The state comes from loginEnabled, not from a key in the settings as for the toggle rows
    // below, so the row names its own command.
    items.push_back(onOff(_("Open at login"), "toggle-login", {}, state.loginEnabled));
    items.push_back(toggle(gs, _("Save power: half speed on battery, pause in power-saver mode"),
                           "pauseOnBattery"));
    items.push_back(toggle(gs, _("Reduce motion"), "reduceMotion"));
    items.push_back(toggle(gs, _("Double-click the empty desktop to shake"), "shakeGesture"));
    items.push_back(level(gs, _("Peek at a buried icon for"), "peek"));
    items.push_back(separator());
    items.push_back(command(_("Preferences…"), "preferences"));
    items.push_back(command(_("How it works and permissions…"), "show-welcome"));
    // Where the session lets no program grab a key: the desktop's own shortcuts instead.
    if (state.available("set-up-shortcuts"))
        items.push_back(command(_("Set up keyboard shortcuts"), "set-up-shortcuts"));
    items.push_back(disabled(_("Updates: only in the installed app")));
    items.push_back(command(_("Send feedback…"), "send-feedback"));
    items.push_back(command(_("About Nivora"), "about"));
    items.push_back(command(_("Reset all settings"), "reset"));
    return items;
}

// Looks with an empty label get no row, so a theme that only such a look has leaves every row
// unticked.
Menu lookItems(const std::string& theme) {
    Menu items;
    for (const Look& look : looks)
        if (!look.label.empty())
            items.push_back(
                choice(_(look.label.c_str()), "theme", look.theme, look.theme == theme));
    // Puts the "globe" row first and keeps the others in order: a, globe, b becomes globe, a, b. A
    // plain partition could shuffle the rest.
    std::stable_partition(items.begin(), items.end(),
                          [](const MenuItem& i) { return i.represented == Value("globe"); });
    return items;
}

}  // namespace nivora::menu
