// The preferences window's pages made from the menu: a page per section, submenus of choices,
// slider steps and scenes turned into the controls that show them, and nothing that opens the
// window or quits.
#include "menu/preference_pages.hpp"

#include <gtest/gtest.h>

#include "menu/globe_sections.hpp"
#include "menu/menu_items.hpp"
#include "menu/status_menu.hpp"
#include "settings/setting_table.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

using Kind = PreferenceControl::Kind;

// Tests change gs first and call pages() afterwards; each call builds the menu and its pages anew
// from the settings of that moment.
struct PagesTest : ::testing::Test {
    Dict gs = defaultSettings();
    PreferencePages pages() {
        // Every command counts as available, so no item is left out for want of one.
        const MenuState state{.gs = gs, .available = [](const std::string&) { return true; }};
        return preferencePages(globeMenu(state), {"/assets", settingText(gs, "scene")});
    }
};

// Looks at a control before its children and at both before the next sibling, so the first match
// from the top wins when a title occurs twice. The pointer leads into the list passed in and is
// good only while that list lives.
const PreferenceControl* find(const std::vector<PreferenceControl>& controls,
                              const std::string& title) {
    for (const PreferenceControl& c : controls) {
        if (c.title == title) return &c;
        if (const PreferenceControl* inside = find(c.children, title)) return inside;
    }
    return nullptr;
}

// Takes the pages in order. Callers keep the pages in a variable while they use the result, since
// a pointer into a temporary would dangle.
const PreferenceControl* find(const PreferencePages& pages, const std::string& title) {
    for (const PreferencePage& page : pages)
        if (const PreferenceControl* c = find(page.controls, title)) return c;
    return nullptr;
}

TEST_F(PagesTest, OnePagePerSectionOfTheMenu) {
    std::vector<std::string> titles;
    for (const PreferencePage& page : pages()) titles.push_back(page.title);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Wallpaper", "The globe", "Your desktop", "Settings"}));
}

TEST_F(PagesTest, EachKindOfItemBecomesItsControl) {
    gs["scene"] = "tokyo";
    // One of the slider's own steps, so the tick can be checked by equality below.
    gs["zoom"] = 0.3;
    const PreferencePages made = pages();
    struct Case {
        std::string title;
        Kind kind;
    };
    // Titles here are those of the controls: the menu's "Scene: Tokyo" is found as plain "Scene".
    // An item that can't be chosen, such as the one about updates, becomes text.
    for (const Case& c : std::vector<Case>{{"Scene", Kind::gallery},
                                           {"Globe size", Kind::slider},
                                           {"Amount", Kind::choice},
                                           {"Globe size and position", Kind::group},
                                           {"Reduce motion", Kind::onOff},
                                           {"Show the Trash on the desktop", Kind::onOff},
                                           {"Pause the animation", Kind::onOff},
                                           {"Shake the globe", Kind::button},
                                           {"Updates: only in the installed app", Kind::text}}) {
        const PreferenceControl* control = find(made, c.title);
        ASSERT_NE(control, nullptr) << c.title;
        EXPECT_EQ(control->kind, c.kind) << c.title;
    }
    const PreferenceControl& scenes = *find(made, "Scene");
    // Choice i belongs to picture i, so a difference in length would put wrong pictures on the
    // tiles.
    ASSERT_EQ(scenes.choices.size(), scenes.pictures.size());
    EXPECT_EQ(scenes.choices.size(), 19u);
    for (std::size_t i = 0; i < scenes.choices.size(); ++i)
        if (scenes.choices[i].represented == Value("tokyo")) {
            EXPECT_TRUE(scenes.choices[i].ticked);
            // The doubled assets is right: the root passed in is /assets, and the path below it
            // starts with a folder of the same name.
            EXPECT_EQ(scenes.pictures[i], "/assets/assets/winterland/scenes/small/tokyo.webp");
        }
    const PreferenceControl& size = *find(made, "Globe size");
    ASSERT_EQ(size.values.size(), size.choices.size());
    EXPECT_LT(size.values.front(), size.values.back());
    // An exact comparison, so a step has to be the very double that 0.3 is. Steps added up from
    // -0.7 would miss it: -0.7 + 1.0 gives 0.30000000000000004.
    for (std::size_t i = 0; i < size.values.size(); ++i)
        EXPECT_EQ(size.choices[i].ticked, size.values[i] == 0.3) << size.values[i];
}

// The looks the globe's menu leaves out are tiles too: pages photographed, the globe showing the
// scene it would draw.
TEST_F(PagesTest, TheLooksAreAGalleryWhoseGlobeShowsTheScene) {
    gs["scene"] = "tokyo";
    const MenuState state{.gs = gs, .available = [](const std::string&) { return true; }};
    Menu menu = globeMenu(state);
    // The globe's menu has no such submenu, so the test appends one, with garden as the current
    // look.
    menu.push_back(menu::submenu("Look", menu::lookItems("garden")));
    const PreferencePages made = preferencePages(menu, {"/assets", "tokyo"});
    const PreferenceControl& looks = *find(made, "Look");
    ASSERT_EQ(looks.kind, Kind::gallery);
    ASSERT_EQ(looks.choices.size(), looks.pictures.size());
    ASSERT_GT(looks.choices.size(), 2u);
    EXPECT_EQ(looks.choices.front().represented, Value("globe"));
    // The globe has no photograph of its own here: its tile borrows the picture of the scene
    // passed in, while garden below has one in the looks folder.
    EXPECT_EQ(looks.pictures.front(), "/assets/assets/winterland/scenes/small/tokyo.webp");
    int ticked = 0;
    for (std::size_t i = 0; i < looks.choices.size(); ++i) {
        const MenuItem& look = looks.choices[i];
        EXPECT_EQ(look.action, "theme");
        // Adds 1 for each ticked tile. The check below finds garden ticked, and a sum of 1 then
        // rules out a second tick.
        ticked += look.ticked;
        if (look.represented == Value("garden")) {
            EXPECT_TRUE(look.ticked);
            EXPECT_EQ(looks.pictures[i], "/assets/assets/winterland/looks/small/garden.webp");
        }
    }
    EXPECT_EQ(ticked, 1);
}

// Choices of one command side by side, between separators, are one untitled choice.
TEST_F(PagesTest, RunsOfChoicesInAGroupStayTogether) {
    const PreferencePages made = pages();
    const PreferenceControl& glass = *find(made, "Glass look");
    ASSERT_FALSE(glass.children.empty());
    // Taken by position, as an untitled control can't be looked up by name. The four strengths
    // form one run, and the item behind it is the next child rather than a fifth choice.
    const PreferenceControl& strengths = glass.children.front();
    EXPECT_EQ(strengths.kind, Kind::choice);
    EXPECT_TRUE(strengths.title.empty());
    ASSERT_EQ(strengths.choices.size(), 4u);
    for (const MenuItem& item : strengths.choices) EXPECT_EQ(item.action, "glass");
    EXPECT_EQ(glass.children[1].title, "Frosted patch behind icons");
}

TEST_F(PagesTest, NeitherItselfNorQuitIsInTheWindow) {
    const PreferencePages made = pages();
    // The titles must match the menu's letter for letter, ellipsis included, or a null would prove
    // nothing. Finding the About item shows that the items around them are kept.
    EXPECT_EQ(find(made, "Preferences…"), nullptr);
    EXPECT_EQ(find(made, "Quit Nivora"), nullptr);
    EXPECT_NE(find(made, "About Nivora"), nullptr);
}

}  // namespace
}  // namespace nivora
