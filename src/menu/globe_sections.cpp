#include "menu/globe_sections.hpp"

#include <cmath>

#include "menu/menu_items.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/setting_table.hpp"

namespace nivora::menu {
namespace {

Menu sceneItems(const Dict& gs) {
    const std::string current = settingText(gs, "scene");
    Menu items;
    for (const Choice& scene : sceneList)
        items.push_back(choice(scene.label, "scene", scene.id, scene.id == current));
    return items;
}

Menu sizeAndPosition(const Dict& gs) {
    Menu items;
    items.push_back(stepped(gs, "Globe size", "zoom"));
    items.push_back(stepped(gs, "Left / right", "gx"));
    items.push_back(stepped(gs, "Up / down", "gy"));
    items.push_back(onOff("Keep the globe clear of my icons", "toggle-auto", {},
                          settingFlag(gs, "avoid") && !settingFlag(gs, "manual")));
    items.push_back(separator());
    for (const HourChoice& size : globeSizes)
        items.push_back(choice(size.label, "set", keyValue("zoom", size.hour),
                               std::abs(settingNumber(gs, "zoom") - size.hour) < 0.5));
    items.push_back(separator());
    const std::string room = settingText(gs, "room");
    for (const Choice& r : rooms) items.push_back(choice(r.label, "room", r.id, r.id == room));
    return items;
}

Menu fallingThings(const Dict& gs) {
    const std::string current = settingText(gs, "fall");
    const std::string scene = settingText(gs, "scene");
    Menu items;
    items.push_back(choice("Scene's own (" + sceneTable.at(scene).fall + ")", "fall", "auto",
                           current == "auto"));
    for (const Choice& kind : fallKinds)
        items.push_back(choice(kind.label, "fall", kind.id, kind.id == current));
    items.push_back(separator());
    items.push_back(level(gs, "Amount", "snow"));
    items.push_back(level(gs, "Speed", "fallSpd"));
    return items;
}

// The strengths of the "glass" command, which sets every glass key at once.
const std::vector<LabelledValue> glassChoices = {{"Glass strength: Off", 0},
                                                 {"Glass strength: Light", 0.45},
                                                 {"Glass strength: Normal", 0.8},
                                                 {"Glass strength: Strong", 1.2}};

// 0 with the glass off, else the strength nearest to the rim's.
double glassStrength(const Dict& gs) {
    if (!settingFlag(gs, "fx")) return 0;
    std::vector<double> strengths;
    for (std::size_t i = 1; i < glassChoices.size(); ++i)
        strengths.push_back(glassChoices[i].value);
    return strengths[nearest(strengths, settingNumber(gs, "rim"))];
}

Menu glassLook(const Dict& gs) {
    const double current = glassStrength(gs);
    Menu items;
    for (const LabelledValue& c : glassChoices)
        items.push_back(choice(c.label, "glass", c.value, c.value == current));
    items.push_back(separator());
    items.push_back(level(gs, "Frosted patch behind icons", "frost"));
    items.push_back(toggle(gs, "Icons look like they sit behind the glass", "iconGlass"));
    return items;
}

Menu snowOnOldFiles(const MenuState& state) {
    const Dict& gs = state.gs;
    Menu items;
    items.push_back(toggle(gs, "Snow builds up on files you haven't touched", "ageOn"));
    items.push_back(separator());
    items.push_back(ageChoices(gs, "Snow starts after", "ageStart"));
    items.push_back(ageChoices(gs, "Mostly buried after", "ageFull"));
    items.push_back(ageChoices(gs, "How deep the snow gets", "ageDepth"));
    items.push_back(toggle(gs, "Keep piling up after that (for fun)", "agePile"));
    items.push_back(toggle(gs, "Folders get snow too", "ageFolders"));
    items.push_back(separator());
    items.push_back(command("Never snow on the selected items", "keep-out"));
    items.push_back(command("Snow on every item again", "keep-out-clear"));
    items.push_back(command("Clear all snow now", "clear-snow"));
    if (state.snowCleared) items.push_back(command("Undo: bring the snow back", "undo-clear-snow"));
    items.push_back(disabled("Apps never get snow. Opening or changing a file clears it."));
    items.push_back(disabled(state.icons.fileAgeLine));
    return items;
}

Menu whenIShake(const Dict& gs) {
    const bool tidyOn = settingFlag(gs, "tidyOn");
    Menu items;
    items.push_back(choice("Tidy old files and shake the snow", "shake-mode", true, tidyOn));
    items.push_back(choice("Just shake the snow", "shake-mode", false, !tidyOn));
    items.push_back(separator());
    items.push_back(ageChoices(gs, "Files not opened or changed for", "tidyDays"));
    items.push_back(command("Undo the last tidy", "undo-tidy"));
    items.push_back(
        disabled("Old files go into the \u201cNivora\u201d folder. Apps and kept-out items stay."));
    return items;
}

MenuItem buriedIcons(const MenuState& state) {
    Menu items;
    for (const std::string& name : state.buried)
        items.push_back(command("Uncover \u201c" + name + "\u201d", "uncover", name));
    if (!state.buried.empty()) {
        items.push_back(separator());
        items.push_back(command("Uncover all", "uncover-all"));
    }
    const std::string count = state.buried.empty() ? "none" : std::to_string(state.buried.size());
    return submenu("Buried icons (" + count + ")", std::move(items), !state.buried.empty());
}

}  // namespace

Menu wallpaperSection(const MenuState& state) {
    return {command(state.wallpaperOff ? "Turn the wallpaper on" : "Turn the wallpaper off",
                    "toggle-off"),
            onOff("Pause the animation", "pause", {}, state.userPaused),
            command("Shake the globe", "shake")};
}

Menu globeSection(const Dict& gs) {
    return {submenu("Scene: " + sceneLabel(settingText(gs, "scene")), sceneItems(gs)),
            submenu("Globe size and position", sizeAndPosition(gs)),
            submenu("Falling things", fallingThings(gs)), submenu("Glass look", glassLook(gs))};
}

Menu desktopSection(const MenuState& state) {
    Menu items;
    items.push_back(submenu("Snow on old files", snowOnOldFiles(state)));
    if (state.available("shake-mode"))
        items.push_back(submenu("When I shake the globe", whenIShake(state.gs)));
    items.push_back(command(state.buryKeyOK ? "Bury selected icons under snow   (Ctrl+Alt+B)"
                                            : "Bury selected icons under snow",
                            "bury-selected"));
    if (state.available("uncover-all")) items.push_back(buriedIcons(state));
    return items;
}

Menu settingsSection(const MenuState& state) {
    const Dict& gs = state.gs;
    Menu items;
    items.push_back(onOff("Open at login", "toggle-login", {}, state.loginEnabled));
    items.push_back(toggle(gs, "Save power: half speed on battery, pause in power-saver mode",
                           "pauseOnBattery"));
    items.push_back(toggle(gs, "Reduce motion", "reduceMotion"));
    items.push_back(toggle(gs, "Double-click the empty desktop to shake", "shakeGesture"));
    items.push_back(level(gs, "Peek at a buried icon for", "peek"));
    items.push_back(separator());
    items.push_back(command("Preferences…", "preferences"));
    items.push_back(command("How it works and permissions…", "show-welcome"));
    // Where the session lets no program grab a key: the desktop's own shortcuts instead.
    if (state.available("set-up-shortcuts"))
        items.push_back(command("Set up keyboard shortcuts", "set-up-shortcuts"));
    items.push_back(disabled("Updates: only in the installed app"));
    items.push_back(command("Send feedback…", "send-feedback"));
    items.push_back(command("About Nivora", "about"));
    items.push_back(command("Reset all settings", "reset"));
    return items;
}

}  // namespace nivora::menu
