/*
 * Tests how desktop icons get their places, first on IconGrid alone and then through
 * IconArrangement. The grid turns a work area into numbered cells, and the arrangement assigns
 * entries to cells, keeping remembered places first. Most tests follow the same path: set the
 * areas, hand over remembered places if there are some, set the entries, then compare icon centres
 * with the grid's. Several depend on the difference between the place where an icon is shown and
 * the place kept for it.
 */
#include "desktop/icon_arrangement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace nivora {
namespace {

// Makes plain entries, none of them a folder. The order of the names matters, because the tests
// find icons by index.
std::vector<DesktopEntry> entries(std::initializer_list<const char*> names) {
    std::vector<DesktopEntry> out;
    for (const char* name : names) out.push_back({name, false});
    return out;
}

// A work area of 3 columns by 2 rows under a 25-point top panel.
const Rect kArea{0, 25, 2 * kGridMargin + 3 * kCellWidth, 2 * kGridMargin + 2 * kCellHeight};

TEST(IconGrid, CellsRunDownThenRightFromTheTopLeftOfTheWorkArea) {
    IconGrid grid(kArea);
    ASSERT_EQ(grid.columns(), 3);
    ASSERT_EQ(grid.rows(), 2);
    // With two rows, cell 1 lies below cell 0, and cell 2 is the top of the next column.
    const Point first = grid.centre(0), below = grid.centre(1), right = grid.centre(2);
    EXPECT_EQ(first.x, below.x);
    EXPECT_EQ(below.y - first.y, kCellHeight);
    EXPECT_EQ(right.x - first.x, kCellWidth);
    EXPECT_EQ(right.y, first.y);
    EXPECT_TRUE(kArea.contains(first));
    for (int k = 0; k < grid.cellCount(); ++k) EXPECT_EQ(grid.cellAt(grid.centre(k)), k);
}

// As right-to-left desktops do: the first cell at the top right, then down, then left.
TEST(IconGrid, FromTheTopRightForRightToLeftLanguages) {
    IconGrid left(kArea, false), right(kArea, true);
    for (int k = 0; k < right.cellCount(); ++k) {
        // The right-to-left grid is a mirror image: a cell is as far from the left edge as its
        // twin is from the right edge. Heights stay the same.
        EXPECT_EQ(right.centre(k).x - kArea.x, kArea.right() - left.centre(k).x) << k;
        EXPECT_EQ(right.centre(k).y, left.centre(k).y) << k;
        EXPECT_EQ(right.cellAt(right.centre(k)), k);
    }
    EXPECT_GT(right.centre(0).x, right.centre(2).x);
}

// The direction follows the session's language, as GTK's does: Hebrew and Arabic from the right.
TEST(IconGrid, TheSessionsLanguageChoosesTheDirection) {
    // LC_ALL outranks the other locale variables, so the locale of the machine running the test
    // does not matter; LANGUAGE then changes with each pass.
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const auto& [language, fromRight] :
         {std::pair{"he", true}, {"ar", true}, {"de", false}, {"", false}}) {
        setenv("LANGUAGE", language, 1);
        startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
        EXPECT_EQ(rightToLeft(), fromRight) << language;
        // Without a second argument the grid takes its direction from the session, so its first
        // cell lies in the right half for Hebrew and Arabic.
        EXPECT_EQ(IconGrid(kArea).centre(0).x > kArea.x + kArea.width / 2, fromRight) << language;
    }
    // The environment belongs to the whole process, so tests that run later would otherwise still
    // see these values.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
}

TEST(IconGrid, KeepsWholeIconsInsideTheArea) {
    IconGrid grid(kArea);
    struct Case {
        Point from;
    } cases[] = {{{-500, -500}}, {{5000, 5000}}, {{NAN, 3}}, {{150, 1e9}}};
    for (const Case& c : cases) {
        const Rect bounds = iconBounds(grid.inside(c.from));
        // A NaN that got through would fail here as well, since comparisons with NaN are false.
        EXPECT_GE(bounds.x, kArea.x);
        EXPECT_GE(bounds.y, kArea.y);
        EXPECT_LE(bounds.right(), kArea.right());
        EXPECT_LE(bounds.bottom(), kArea.bottom());
    }
}

TEST(IconArrangement, NewEntriesFillTheGridInColumnOrder) {
    // Under a top panel, and from the very corner of the screen.
    for (const Rect& area : {kArea, Rect{0, 0, kArea.width, kArea.height}}) {
        IconArrangement layout;
        layout.setAreas({area});
        ASSERT_TRUE(layout.setEntries(entries({"a", "b", "c"})));
        IconGrid grid(area);
        ASSERT_EQ(layout.icons().size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(layout.icons()[k].centre, grid.centre(k));
        // One more later takes the next free cell.
        layout.setEntries(entries({"a", "b", "c", "d"}));
        EXPECT_EQ(layout.icons()[3].centre, grid.centre(3));
    }
}

// Eight entries for six cells: "f" takes cell 5, the last one, and "h" lands on top of it.
TEST(IconArrangement, AFullGridPilesTheRestOnItsLastCell) {
    IconArrangement layout;
    layout.setAreas({kArea});
    layout.setEntries(entries({"a", "b", "c", "d", "e", "f", "g", "h"}));
    IconGrid grid(kArea);
    EXPECT_EQ(layout.icons()[5].centre, grid.centre(5));
    EXPECT_EQ(layout.icons()[7].centre, grid.centre(5));
}

TEST(IconArrangement, RememberedPlacesWinAndNewcomersAvoidThem) {
    IconGrid grid(kArea);
    IconArrangement layout;
    layout.setAreas({kArea});
    // Places are handed over before the entries, so "b" gets cell 0 and "a", though listed first,
    // has to take cell 1. "gone" matches no entry and is dropped.
    layout.remember({{"b", grid.centre(0)}, {"gone", grid.centre(3)}});
    layout.setEntries(entries({"a", "b"}));
    EXPECT_EQ(layout.icons()[1].centre, grid.centre(0));
    EXPECT_EQ(layout.icons()[0].centre, grid.centre(1));
    EXPECT_FALSE(layout.places().count("gone")) << "entries that left forget their place";
    EXPECT_EQ(layout.places().size(), 2u);
}

TEST(IconArrangement, EntriesThatLeaveForgetTheirPlaceAndOthersStay) {
    IconArrangement layout;
    layout.setAreas({kArea});
    layout.setEntries(entries({"a", "b", "c"}));
    const Point c = layout.icons()[2].centre;
    EXPECT_TRUE(layout.setEntries(entries({"a", "c"})));
    EXPECT_EQ(layout.icons()[1].centre, c);
    EXPECT_FALSE(layout.places().count("b"));
    // The return value says whether the entries changed; the same list a second time gives false.
    EXPECT_FALSE(layout.setEntries(entries({"a", "c"}))) << "nothing changed";
}

TEST(IconArrangement, DragSnapsToTheNearestFreeCell) {
    IconGrid grid(kArea);
    IconArrangement layout;
    layout.setAreas({kArea});
    layout.setEntries(entries({"a", "b"}));
    layout.icons()[0].selected = true;
    // Dropped a little off the cell right of the first one.
    layout.moveSelection({kCellWidth + 13, -9});
    EXPECT_EQ(layout.icons()[0].centre, grid.centre(2));
    // Dropped onto b: the nearest free cell instead.
    layout.moveSelection({-kCellWidth, kCellHeight});
    EXPECT_NE(layout.icons()[0].centre, layout.icons()[1].centre);
    EXPECT_EQ(layout.places().at("a"), layout.icons()[0].centre);
}

TEST(IconArrangement, ASmallerWorkAreaBringsIconsInside) {
    IconArrangement layout;
    layout.setAreas({{0, 0, 1440, 900}});
    // This place fits the 1440 by 900 area but lies outside the 800 by 600 one that follows.
    layout.remember({{"far", {1400, 850}}});
    layout.setEntries(entries({"far"}));
    const Rect smaller{0, 0, 800, 600};
    layout.setAreas({smaller});
    const Rect bounds = iconBounds(layout.icons()[0].centre);
    EXPECT_LE(bounds.right(), smaller.right());
    EXPECT_LE(bounds.bottom(), smaller.bottom());
}

TEST(IconArrangement, AnIconOnASecondScreenStaysThere) {
    const Rect second{1440, 0, 1024, 768};
    IconArrangement layout;
    layout.setAreas({{0, 0, 1440, 900}, second});
    layout.remember({{"there", {1700, 300}}});
    layout.setEntries(entries({"there"}));
    // The second screen covers x from 1440 to 2464. The remembered point is kept exactly, without
    // a snap to the grid.
    EXPECT_EQ(layout.icons()[0].centre, (Point{1700, 300}));
}

// A second screen of the same grid to the right of the main one, as a monitor beside it.
const Rect kBeside{kArea.right(), 0, kArea.width, kArea.height};

TEST(IconArrangement, NewIconsFillTheMainScreenFirstThenTheNext) {
    IconArrangement layout;
    layout.setAreas({kArea, kBeside});
    layout.setEntries(entries({"a", "b", "c", "d", "e", "f", "g", "h"}));
    // Cells 0 to 5 of the main screen take "a" to "f", so "g" and "h" start the next screen at its
    // cells 0 and 1.
    const IconGrid main(kArea), beside(kBeside);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(layout.icons()[k].centre, main.centre(k)) << k;
    EXPECT_EQ(layout.icons()[6].centre, beside.centre(0));
    EXPECT_EQ(layout.icons()[7].centre, beside.centre(1));
}

TEST(IconArrangement, IconsOfAScreenThatWentMoveToTheOthersAndReturnWithIt) {
    const IconGrid main(kArea), beside(kBeside);
    IconArrangement layout;
    layout.setAreas({kArea, kBeside});
    layout.remember({{"here", main.centre(0)}, {"there", beside.centre(4)}});
    layout.setEntries(entries({"here", "there"}));
    ASSERT_EQ(layout.icons()[1].centre, beside.centre(4));

    layout.setAreas({kArea});  // the monitor beside unplugged
    EXPECT_EQ(layout.icons()[0].centre, main.centre(0)) << "an icon of the screen left moved";
    // icons() tells where an icon is shown now, places() where it belongs. Only the first may
    // change while its screen is away; if the second followed it, the icon could not return.
    const Point shown = layout.icons()[1].centre;
    EXPECT_TRUE(kArea.contains(shown));
    EXPECT_NE(shown, main.centre(0)) << "moved onto another icon";
    EXPECT_EQ(layout.places().at("there"), beside.centre(4)) << "its place forgotten";

    // Restarted without the monitor: the place read from the file stays too.
    IconArrangement later;
    later.setAreas({kArea});
    later.remember(layout.places());
    later.setEntries(entries({"here", "there"}));
    EXPECT_TRUE(kArea.contains(later.icons()[1].centre));
    EXPECT_EQ(later.places().at("there"), beside.centre(4));

    // Both the arrangement that saw the screen go and the one started without it must put the icon
    // back.
    for (IconArrangement* back : {&layout, &later}) {
        back->setAreas({kArea, kBeside});  // plugged in again
        EXPECT_EQ(back->icons()[1].centre, beside.centre(4));
        EXPECT_EQ(back->icons()[0].centre, main.centre(0));
    }
}

TEST(IconArrangement, FindsTheIconUnderAPoint) {
    IconArrangement layout;
    layout.setAreas({kArea});
    layout.setEntries(entries({"a", "b"}));
    const Point b = layout.icons()[1].centre;
    EXPECT_EQ(layout.iconAt(b), 1u);
    EXPECT_EQ(layout.iconAt({b.x, b.y + kIconSize / 2 + 20}), 1u) << "the name belongs to it";
    // Just inside the bottom right corner there is no icon, since "a" and "b" fill only the first
    // column.
    EXPECT_FALSE(layout.iconAt({kArea.right() - 2, kArea.bottom() - 2}));
}

// Files that leave and come back (an undone trash or tidy) take the cells they had, even when
// another entry arrived meanwhile and took the first free cell.
TEST(IconArrangement, EntriesThatComeBackTakeTheCellsTheyHad) {
    IconArrangement arrangement;
    arrangement.setAreas({Rect{0, 0, 1440, 900}});
    std::vector<DesktopEntry> all;
    for (int i = 0; i < 12; ++i) all.push_back({"file " + std::to_string(i), false});
    arrangement.setEntries(all);
    // Moved by hand, so that their cells are not the first free ones.
    for (std::size_t i = 0; i < 12; i += 2)
        arrangement.moveTo(i, {700 + 100.0 * double(i), 500}, true);
    std::map<std::string, Point> before;
    for (const LayerIcon& icon : arrangement.icons()) before[icon.entry.name] = icon.centre;

    // "file 3" to "file 11" leave while a newcomer arrives. The newcomer has no earlier place in
    // the map, so the last loop passes over it.
    std::vector<DesktopEntry> stayed(all.begin(), all.begin() + 3);
    stayed.push_back({"arrived meanwhile", false});
    arrangement.setEntries(stayed);
    std::vector<DesktopEntry> back = all;
    back.push_back({"arrived meanwhile", false});
    arrangement.setEntries(back);
    for (const LayerIcon& icon : arrangement.icons()) {
        if (before.count(icon.entry.name)) {
            EXPECT_EQ(icon.centre, before.at(icon.entry.name)) << icon.entry.name;
        }
    }
}

}  // namespace
}  // namespace nivora
