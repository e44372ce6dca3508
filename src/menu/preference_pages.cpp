/*
 * Turns the flat menu into pages of controls. A header row starts a page, and the rows up to the
 * next header are gathered and handed to controlsOf, which picks a control for each row by its
 * flags. Rows with a submenu go to fromSubmenu, which calls controlsOf again for mixed content, so
 * groups nest as deep as the menu does. Controls hold copies of the menu rows, so they carry the
 * same actions and values as the menu.
 */
#include "menu/preference_pages.hpp"

#include <algorithm>

#include "base/translation.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

using Kind = PreferenceControl::Kind;
using Controls = std::vector<PreferenceControl>;

// The window is itself what these open, and quitting is no setting.
bool belongsInTheWindow(const MenuItem& item) {
    return item.action != "preferences" && item.action != "quit";
}

// Drops headers as well as separators, since either would make the allOf tests in fromSubmenu
// fail.
Menu withoutSeparators(const Menu& items) {
    Menu kept;
    for (const MenuItem& item : items)
        if (item.kind == MenuItem::Kind::item) kept.push_back(item);
    return kept;
}

// std::all_of holds for an empty range, so without the first test an empty submenu would pass as a
// gallery.
bool allOf(const Menu& items, bool (*test)(const MenuItem&)) {
    return !items.empty() && std::all_of(items.begin(), items.end(), test);
}

// The picture of a scene's or a look's tile; the globe's is the scene it shows.
std::string tilePicture(const MenuItem& item, const Gallery& gallery) {
    const std::string* id = item.represented ? item.represented->as<std::string>() : nullptr;
    if (!id) return {};
    if (item.action == "scene") return gallery.root.string() + sceneThumbnail(*id);
    return gallery.root.string() + lookThumbnail(*id, gallery.scene);
}

bool isTile(const MenuItem& item) {
    return item.action == "scene" || item.action == "theme";
}

PreferenceControl gallery(std::string title, Menu tiles, const Gallery& pictures) {
    PreferenceControl control{.kind = Kind::gallery, .title = std::move(title)};
    // One picture per tile, in the same order, so pictures[i] belongs to choices[i]. A tile
    // without a text value gets an empty path instead of being skipped, which would shift the
    // rest.
    for (const MenuItem& tile : tiles) control.pictures.push_back(tilePicture(tile, pictures));
    control.choices = std::move(tiles);
    return control;
}

// A "slider" item's value is "key|number".
double stepValue(const MenuItem& step) {
    const std::string* text = step.represented ? step.represented->as<std::string>() : nullptr;
    const auto parsed = text ? parseKeyValue(*text) : std::nullopt;
    // A step that cannot be parsed counts as 0, so values keeps the same length and order as
    // choices.
    return parsed ? parsed->second : 0;
}

PreferenceControl slider(const MenuItem& parent, Menu steps) {
    PreferenceControl control{.kind = Kind::slider, .title = parent.title};
    for (const MenuItem& step : steps) control.values.push_back(stepValue(step));
    control.choices = std::move(steps);
    return control;
}

Controls controlsOf(const Menu& items, const Gallery& pictures);

// The order of the tests matters, from the narrowest to the widest. Scene rows would also pass
// isTile and then get the parent's title, and the rows made by stepped are radio rows too, so they
// would end up as a plain choice if the radio test came before the slider test.
PreferenceControl fromSubmenu(const MenuItem& parent, const Gallery& pictures) {
    Menu entries = withoutSeparators(parent.submenu);
    // The scene's submenu is titled with the scene chosen, which its gallery shows marked.
    if (allOf(entries, [](const MenuItem& i) { return i.action == "scene"; }))
        return gallery(_("Scene"), std::move(entries), pictures);
    if (allOf(entries, isTile)) return gallery(parent.title, std::move(entries), pictures);
    if (allOf(entries, [](const MenuItem& i) { return i.action == "slider"; }))
        return slider(parent, std::move(entries));
    if (allOf(entries, [](const MenuItem& i) { return i.radio; }))
        return {.kind = Kind::choice, .title = parent.title, .choices = std::move(entries)};
    // Takes the submenu with its separators, not entries: a separator ends a run of radio rows in
    // controlsOf, so two neighbouring runs with the same action stay two choices.
    return {.kind = Kind::group,
            .title = parent.title,
            .children = controlsOf(parent.submenu, pictures)};
}

Controls controlsOf(const Menu& items, const Gallery& pictures) {
    Controls controls;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.kind != MenuItem::Kind::item || !belongsInTheWindow(item)) continue;
        if (!item.submenu.empty()) {
            controls.push_back(fromSubmenu(item, pictures));
        } else if (item.radio) {
            // Choices next to each other, of one command, are one choice without a title.
            PreferenceControl choice{.kind = Kind::choice};
            // Starts at the current row, which matches itself, so the choice has at least one
            // entry.
            for (; i < items.size() && items[i].radio && items[i].action == item.action; ++i)
                choice.choices.push_back(items[i]);
            // The inner loop stops one past the run, and the outer loop advances again. For a run
            // at 2 to 4 it stops at 5, steps back to 4, and the outer loop goes on at 5.
            --i;
            controls.push_back(std::move(choice));
        } else if (item.checkable) {
            controls.push_back({.kind = Kind::onOff, .title = item.title, .item = item});
        } else if (!item.action.empty()) {
            // Rows made by disabled have no action and fall through to the text below.
            controls.push_back({.kind = Kind::button, .title = item.title, .item = item});
        } else if (!item.title.empty()) {
            controls.push_back({.kind = Kind::text, .title = item.title, .item = item});
        }
    }
    return controls;
}

}  // namespace

PreferencePages preferencePages(const Menu& menu, const Gallery& pictures) {
    PreferencePages pages;
    Menu before;  // rows above the first section: a warning joins the first page
    Menu section;
    // Adds the gathered rows to the last page and empties section for the next one. It appends
    // rather than assigns because the first page may already hold the controls made from before.
    auto close = [&] {
        if (pages.empty()) return;
        Controls controls = controlsOf(section, pictures);
        for (PreferenceControl& c : controls) pages.back().controls.push_back(std::move(c));
        section.clear();
    };
    for (const MenuItem& item : menu) {
        if (item.kind == MenuItem::Kind::header) {
            close();
            pages.push_back({.title = item.title, .controls = {}});
            if (pages.size() == 1) pages.back().controls = controlsOf(before, pictures);
        } else if (pages.empty()) {
            // The menu's title row names the program, which the window's title does.
            if (item.enabled) before.push_back(item);
        } else {
            section.push_back(item);
        }
    }
    // No header follows the last section, so it is closed here.
    close();
    return pages;
}

}  // namespace nivora
