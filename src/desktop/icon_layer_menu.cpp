// The icon layer's context menus: which one a right-click or the Menu key opens, and what their
// items do.
#include <sys/stat.h>

#include <algorithm>

#include "base/safe_move.hpp"
#include "base/translation.hpp"
#include "desktop/copy_names.hpp"
#include "desktop/desktop_menu.hpp"
#include "desktop/icon_layer.hpp"
#include "desktop/launcher_trust.hpp"
#include "desktop/new_name.hpp"
#include "desktop/transfer_plan.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// Folders keep a size of 0 whatever stat reports, and an entry that stat cannot read keeps 0 for
// both time and size, so it still takes part in the sorting. stat follows symbolic links, so a
// link is described by its target.
ArrangeFacts factsOf(const fs::path& path, const DesktopEntry& entry) {
    ArrangeFacts facts{entry.name, entry.folder, 0, 0};
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        facts.modified = info.st_mtime;
        if (!entry.folder) facts.size = static_cast<std::uint64_t>(info.st_size);
    }
    return facts;
}

// An item that carries nothing, or something other than a string, gives an empty string, so
// callers need no check of their own before reading it.
std::string wordOf(const MenuItem& item) {
    return item.represented && std::holds_alternative<std::string>(*item.represented)
               ? std::get<std::string>(*item.represented)
               : std::string();
}

}  // namespace

// The items function is kept rather than its result: openMenu() calls it each time the empty
// desktop's menu is built, so the items can differ between openings. Both functions replace those
// set before.
void IconLayer::setOwnItems(std::function<Menu()> items, std::function<void(const MenuItem&)> run) {
    ownItems_ = std::move(items);
    runOwn_ = std::move(run);
}

// Paths are built on the present Desktop folder at each call, so a list taken earlier does not
// follow a change of folder or of selection.
std::vector<fs::path> IconLayer::selectedPaths() const {
    std::vector<fs::path> paths;
    for (const std::string& name : selectedNames(arrangement_.icons()))
        paths.push_back(ports_.desktop / name);
    return paths;
}

// Works in three steps whose order matters: find the icon meant, bring the selection in line with
// it, then build the menu from that selection. choose() later acts on the selection, not on a
// remembered icon.
void IconLayer::openMenu(const LayerInput& event) {
    auto& icons = arrangement_.icons();
    std::optional<std::size_t> hit;
    if (!event.keyboard) {
        hit = arrangement_.iconAt(event.at);
    } else if (const auto at = focused(); at && icons[*at].selected) {
        // The focus can rest on an icon that is not selected; it counts here only when it is, else
        // the first selected icon is taken. With neither, the empty desktop's menu opens.
        hit = at;
    } else {
        const auto selected = std::find_if(icons.begin(), icons.end(),
                                           [](const LayerIcon& icon) { return icon.selected; });
        if (selected != icons.end()) hit = std::size_t(selected - icons.begin());
    }
    // Returns before the selection is touched, so a click given to the window manager leaves the
    // selected icons as they are. The Menu key is never passed on.
    if (!hit && !event.keyboard && rightClickToWindowManager_) return passToWindowManager(event.at);
    // A right-click on an icon outside the selection picks it alone, as file managers do; one
    // on the empty desktop lets the selection go.
    if (hit && !icons[*hit].selected) selection_.only(icons, *hit);
    if (!hit) selection_.clear(icons);
    if (hit) focus_ = icons[*hit].entry.name;
    changed(false);

    Menu menu;
    // The trash's menu concerns it alone, so other icons selected along with it are let go here;
    // the step above leaves them when the trash was already selected.
    if (hit && icons[*hit].entry.kind == EntryKind::trash) {
        selection_.only(icons, *hit);
        changed(false);
        menu = trashMenu(ports_.trash.empty());
    } else if (hit) {
        const auto paths = selectedPaths();
        // One launcher in the selection that would not simply launch is enough to set this; the
        // other selected files do not matter.
        const bool untrusted = std::any_of(paths.begin(), paths.end(), [this](const auto& path) {
            const LaunchFacts facts = ports_.files.launchFacts(path);
            return facts.launcher && openWayOf(facts) != OpenWay::launch;
        });
        // front() needs at least one path: the icon hit has been selected by this point, whether
        // it was before or not.
        menu = iconMenu({paths.size(), ports_.files.applicationsFor(paths.front()), untrusted});
    } else {
        menu = desktopMenu(
            {listTemplates(ports_.templates), keptArranged_, ownItems_ ? ownItems_() : Menu{}});
    }
    // By the keyboard the menu opens at the icon, or near the main screen's top left.
    const Point at = hit ? icons[*hit].centre : event.at;
    // Only one window shows the menu, the one whose frame holds the point. With the Menu key and
    // no icon there is no point to go by, so the first window takes it.
    for (auto& [frame, window] : windows_) {
        if ((hit || !event.keyboard) && !frame.contains(at)) continue;
        std::optional<Point> place;
        // Places are counted from the window's own corner: an icon centred at 2000,300 on a frame
        // starting at 1920,0 gives 80,300. With no icon, a 1920 by 1080 frame gives 480,270. A
        // mouse click leaves the place unset.
        if (event.keyboard) {
            place = hit ? Point{at.x - frame.x, at.y - frame.y}
                        : Point{frame.width / 4, frame.height / 4};
        }
        window->popUp(menu, place, guard_.wrap([this](const MenuItem& item) { choose(item); }));
        return;
    }
}

// Does nothing when no window's frame holds the point.
void IconLayer::passToWindowManager(Point at) {
    for (auto& [frame, window] : windows_) {
        if (frame.contains(at)) return window->passToWindowManager();
    }
}

void IconLayer::choose(const MenuItem& item) {
    namespace action = desktop_action;
    // Actions the desktop does not know belong to the program's own items and must leave here,
    // before the comparisons below.
    if (!isDesktopAction(item.action)) {
        if (runOwn_) runOwn_(item);
        return;
    }
    const auto paths = selectedPaths();
    if (item.action == action::open) return openSelected();
    if (item.action == action::emptyTrash) return emptyTrash();
    if (item.action == action::trash) {
        return moveToTrash(selectedPaths());
    }
    // With nothing selected the condition fails and the item falls through to the end, where
    // nothing happens; the other path-based actions below do the same.
    if (item.action == action::openWith && !paths.empty()) {
        if (auto done = ports_.files.openWith(paths, wordOf(item)); !done)
            ports_.files.alert(_("The application could not open the files.") +
                               ("\n" + done.error().text));
        return;
    }
    if (item.action == action::otherApplication && !paths.empty())
        return ports_.files.chooseApplication(paths.front());
    if (item.action == action::showInFiles && !paths.empty())
        return ports_.files.showInFiles(paths);
    if (item.action == action::properties && !paths.empty())
        return ports_.files.showProperties(paths);
    if (item.action == action::rename) return beginRename();
    if (item.action == action::allowLaunching) return allowLaunching();
    if (item.action == action::cut) return putOnClipboard(TransferMode::move);
    if (item.action == action::copy) return putOnClipboard(TransferMode::copy);
    if (item.action == action::paste) return paste();
    if (item.action == action::newFolder) return newFolder();
    if (item.action == action::newDocument) return newDocument(wordOf(item));
    if (item.action == action::selectAll) {
        selection_.selectAll(arrangement_.icons());
        return changed(false);
    }
    // Picking another order keeps the present habit: if icons are kept by name, choosing another
    // order makes that the kept one, and if none is kept the icons are laid out just once. A word
    // that names no order is ignored.
    if (item.action == action::arrange) {
        if (const auto order = arrangeOrderOf(wordOf(item)))
            arrange(*order, keptArranged_.has_value());
        return;
    }
    // A toggle: switching off forgets the order but leaves the icons where they are, while
    // switching on starts with the order by name.
    if (item.action == action::keepArranged) {
        if (keptArranged_) {
            keptArranged_.reset();
            ports_.defaults.remove(kKeepArrangedKey);
            return;
        }
        return arrange(ArrangeOrder::name, true);
    }
    if (item.action == action::openDesktop) {
        if (auto done = ports_.files.open(ports_.desktop); !done)
            ports_.files.alert(_("The Desktop folder could not be opened.") +
                               ("\n" + done.error().text));
    }
}

// files and facts grow side by side, so a position in facts leads back to an icon through files.
// With icons a, trash, b, files is 0, 2; if the order comes back as 1, 0, the sequence becomes 1,
// 2, 0.
void IconLayer::arrange(ArrangeOrder order, bool keep) {
    // What is no file (the trash) first, as desktops show it, then the files in the order.
    std::vector<std::size_t> sequence, files;
    std::vector<ArrangeFacts> facts;
    const auto& icons = arrangement_.icons();
    for (std::size_t index = 0; index < icons.size(); ++index) {
        if (icons[index].entry.kind != EntryKind::file) {
            sequence.push_back(index);
            continue;
        }
        files.push_back(index);
        facts.push_back(factsOf(ports_.desktop / icons[index].entry.name, icons[index].entry));
    }
    for (const std::size_t at : arrangeSequence(facts, order)) sequence.push_back(files[at]);
    arrangement_.arrange(sequence);
    // Without keep, an order kept from before stays in force and its stored setting is untouched.
    if (keep) {
        keptArranged_ = order;
        ports_.defaults.set(kKeepArrangedKey, Value(std::string(arrangeWord(order))));
    }
    changed(true);
}

// Takes the focused icon only if it is a selected file, else the first selected name, and does
// nothing without one. The answer comes back through finishRename().
void IconLayer::beginRename() {
    auto& icons = arrangement_.icons();
    std::optional<std::size_t> index = focused();
    if (!index || !icons[*index].selected || icons[*index].entry.kind != EntryKind::file) {
        const auto names = selectedNames(icons);
        index = names.empty() ? std::nullopt : arrangement_.indexOf(names.front());
    }
    if (!index) return;
    const LayerIcon& icon = icons[*index];
    selection_.only(icons, *index);
    focus_ = icon.entry.name;
    changed(false);
    for (auto& [frame, window] : windows_) {
        if (!frame.contains(icon.centre)) continue;
        // Copied because the editor's answer arrives in a callback, and the icon is only a
        // reference into the arrangement, which may have changed by then.
        const std::string old = icon.entry.name;
        window->editName({icon.centre.x - frame.x, icon.centre.y - frame.y}, old,
                         splitName(old, icon.entry.folder).stem.size(),
                         guard_.wrap([this, old](std::optional<std::string> name) {
                             // No name means the editing was given up, and the file keeps its old
                             // one.
                             if (name) finishRename(old, *name);
                         }));
        return;
    }
}

void IconLayer::finishRename(const std::string& old, const std::string& name) {
    // A name counts as taken if either the arrangement or the disk has it, since an entry may
    // exist before the icons show it.
    const auto checked = checkNewName(name, old, [&](const std::string& candidate) {
        return arrangement_.indexOf(candidate).has_value() ||
               entryExists(ports_.desktop / candidate);
    });
    if (!checked) {
        return alertFailure(printed(_("“%s” was not renamed."), old.c_str()), checked.error());
    }
    if (name == old) return;
    if (auto done = ports_.files.rename(ports_.desktop / old, name); !done) {
        return alertFailure(printed(_("“%s” could not be renamed."), old.c_str()), done.error());
    }
    // Must come before refresh(), so that the new listing meets an icon already under the new
    // name, with its place, rather than one entry gone and another arrived.
    arrangement_.rename(old, name);
    // The focus is held by name, so it would point at no icon if it did not follow.
    if (focus_ == old) focus_ = name;
    refresh();
    changed(true);
}

// A copy of the template, named as it is (a copy's name when taken), then in the name editor.
void IconLayer::newDocument(const fs::path& from) {
    const TransferPlan plan =
        planTransfer({{from.string(), from}}, ports_.desktop, TransferMode::copy);
    if (!plan.refused.empty()) return ports_.files.alert(plan.refused.front());
    transfers_.run(plan, guard_.wrap([this](const TransferReport& report) {
        if (!report.problems.empty()) return ports_.files.alert(report.problems.front());
        // The copy has no icon until the folder is listed again, so this precedes the lookup by
        // name.
        refresh();
        if (report.made.empty()) return;
        if (const auto index = arrangement_.indexOf(report.made.front().filename().string())) {
            // Focusing without modifiers selects the new icon alone, which is what beginRename()
            // needs to pick it.
            focusOn(*index, {});
            beginRename();
        }
    }));
}

void IconLayer::newFolder() {
    // "New Folder", then "New Folder 2" and on, as file managers name them, in the user's
    // language.
    for (int number = 1; number < 10'000; ++number) {
        const std::string name = number == 1 ? std::string(_("New Folder"))
                                             // TRANSLATORS: a new folder's name when "New Folder"
                                             // is taken; %d is its number, from 2.
                                             : printed(_("New Folder %d"), number);
        // Passes over names already shown or on disk: with "New Folder" and "New Folder 2"
        // present, the third round makes "New Folder 3".
        if (arrangement_.indexOf(name) || entryExists(ports_.desktop / name)) continue;
        auto made = ports_.files.makeFolder(ports_.desktop / name);
        if (made) {
            refresh();
            if (const auto index = arrangement_.indexOf(name)) focusOn(*index, {});
            return;
        }
        // The name can be taken between the check above and the making, so this failure moves on
        // to the next number; any other one ends the attempt with an alert.
        if (made.error().kind == ErrorKind::exists) continue;
        return ports_.files.alert(_("A new folder could not be made.") +
                                  ("\n" + made.error().text));
    }
}

}  // namespace nivora
