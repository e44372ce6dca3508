/*
 * Builds the menus for icons, for the empty desktop and for the templates folder, and compares
 * them with the rows a user would read. The rows helper flattens a nested menu into strings, so
 * one vector comparison covers titles, order, separators and ticks. What the strings leave out,
 * such as actions and represented values, is checked on single items picked by their position.
 */
#include "desktop/desktop_menu.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

// Titles with their actions, submenus inline as "Parent > Title".
std::vector<std::string> rows(const Menu& menu, const std::string& parent = {}) {
    // Works depth first: a parent's row comes first, then its submenu's rows with the parent's
    // title put before them. Vim inside Open With becomes "Open With > Vim", and a separator there
    // becomes "Open With > --".
    std::vector<std::string> out;
    for (const MenuItem& item : menu) {
        if (item.kind == MenuItem::Kind::separator) {
            out.push_back(parent + "--");
            continue;
        }
        out.push_back(parent + item.title + (item.ticked ? " [x]" : ""));
        const auto inner = rows(item.submenu, parent + item.title + " > ");
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

TEST(DesktopMenu, IconMenusOfferWhatTheSelectionCanDo) {
    const std::vector<FileApplication> apps{{"org.gnome.TextEditor.desktop", "Text Editor"},
                                            {"vim.desktop", "Vim"}};
    struct Case {
        // The facts give the number of selected items, then the applications that open them, then
        // a flag that adds Allow Launching. With three items, Rename and Other Application go
        // away, and without applications Open With goes too.
        IconMenuFacts facts;
        std::vector<std::string> rows;
    } cases[] = {
        {{1, apps},
         {"Open", "Open With", "Open With > Text Editor", "Open With > Vim", "Open With > --",
          "Open With > Other Application\u2026", "--", "Cut", "Copy", "Rename\u2026", "--",
          "Move to Trash", "--", "Show in Files", "Properties"}},
        {{1, {}},
         {"Open", "Open With", "Open With > Other Application\u2026", "--", "Cut", "Copy",
          "Rename\u2026", "--", "Move to Trash", "--", "Show in Files", "Properties"}},
        {{3, apps},
         {"Open 3 Items", "Open With", "Open With > Text Editor", "Open With > Vim", "--", "Cut",
          "Copy", "--", "Move to Trash", "--", "Show in Files", "Properties"}},
        {{3, {}},
         {"Open 3 Items", "--", "Cut", "Copy", "--", "Move to Trash", "--", "Show in Files",
          "Properties"}},
        {{1, {}, true},
         {"Open", "Open With", "Open With > Other Application\u2026", "Allow Launching", "--",
          "Cut", "Copy", "Rename\u2026", "--", "Move to Trash", "--", "Show in Files",
          "Properties"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(iconMenu(c.facts)), c.rows);

    const Menu menu = iconMenu({1, apps});
    // Row 1 is Open With, and its submenu keeps the order of the applications given, so index 1 is
    // Vim.
    const MenuItem& vim = menu[1].submenu[1];
    EXPECT_EQ(vim.action, desktop_action::openWith);
    EXPECT_EQ(vim.represented, Value("vim.desktop"));
    for (const MenuItem& item : menu) {
        // Rows that only open a submenu are left out, as are separators; the check is for rows
        // that can be chosen.
        if (item.kind == MenuItem::Kind::item && item.submenu.empty()) {
            EXPECT_TRUE(isDesktopAction(item.action)) << item.title;
        }
    }
}

TEST(DesktopMenu, TheEmptyDesktopsMenuEndsWithTheProgramsOwnItems) {
    MenuItem shake;
    shake.title = "Shake";
    shake.action = "shake";
    const Menu menu =
        desktopMenu({.templates = {"/home/u/Templates/Letter.odt", "/home/u/Templates/script.sh"},
                     .keptArranged = ArrangeOrder::size,
                     .own = {shake}});
    EXPECT_EQ(rows(menu), (std::vector<std::string>{
                              "New Folder", "New Document", "New Document > Letter",
                              "New Document > script", "Paste", "--", "Select All", "Arrange Icons",
                              "Arrange Icons > By Name", "Arrange Icons > By Date Modified",
                              "Arrange Icons > By Size", "Arrange Icons > By Type",
                              "Arrange Icons > --", "Arrange Icons > Keep Arranged [x]", "--",
                              "Open Desktop in Files", "--", "Shake"}));
    EXPECT_EQ(menu[1].submenu[0].represented, Value("/home/u/Templates/Letter.odt"));
    // Row 5 is Arrange Icons, after New Folder, New Document, Paste, a separator and Select All.
    // In the plain menu below, New Document is absent and the same row moves up to 4.
    EXPECT_EQ(menu[5].submenu[2].represented, Value("size"));
    EXPECT_FALSE(isDesktopAction(menu.back().action));

    // No templates, no document row; no program items, no trailing separator; nothing kept.
    const Menu plain = desktopMenu({});
    EXPECT_EQ(rows(plain).front(), "New Folder");
    EXPECT_EQ(rows(plain)[1], "Paste");
    EXPECT_EQ(rows(plain).back(), "Open Desktop in Files");
    EXPECT_FALSE(plain[4].submenu.back().ticked);
}

TEST(DesktopMenu, TemplatesAreTheFolderFilesThatCanBeCopied) {
    test::TempDir dir;
    dir.write("Templates/Letter.odt", "odt");
    dir.write("Templates/empty 10.txt", "");
    dir.write("Templates/empty 9.txt", "");
    dir.write("Templates/.hidden", "");
    dir.write("Templates/folder/inside.txt", "");
    std::filesystem::create_symlink(dir / "nowhere", dir / "Templates/broken");
    std::filesystem::create_symlink(dir / "Templates/Letter.odt", dir / "Templates/linked.odt");
    std::vector<std::string> names;
    for (const auto& file : listTemplates(dir / "Templates")) names.push_back(file.filename());
    // Numbers compare by value, so 9 comes before 10, and case is ignored, or Letter would come
    // first. The hidden file, the folder and the broken link are left out; the link to a real file
    // stays.
    EXPECT_EQ(names, (std::vector<std::string>{"empty 9.txt", "empty 10.txt", "Letter.odt",
                                               "linked.odt"}));
    EXPECT_TRUE(listTemplates(dir / "none").empty());
}

}  // namespace
}  // namespace nivora
