// Where a shelf goes around its icons, which icons it holds, its resize corner and its name.
#include "shelf/shelf_geometry.hpp"

#include <gtest/gtest.h>

#include "support/desktop_icons.hpp"

namespace nivora {
namespace {

// The icon's box is x 448 to 552 and y 266 to 366. The shelf adds 18 points on the left and right,
// 26 above and 30 below.
TEST(ShelfAround, OneIconGetsTheMarginAroundItsPictureAndName) {
    const auto shelf = shelfAround({{500, 300}}, 64, "ID", "Shelf 1");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(*shelf, (Shelf{"ID", "Shelf 1", {430, 240, 140, 156}}));
}

// The shelf runs from the smallest to the largest edge of the boxes, whatever the order of the
// icons. For centres at x 500 and 700 that is 500 - 70 = 430 to 700 + 70 = 770, a width of 340.
TEST(ShelfAround, TheShelfSpansEveryIconsBox) {
    struct Case {
        std::vector<Point> centres;
        double size;
        Shelf expected;
    } cases[] = {
        {{{500, 300}, {700, 300}}, 64, {"", "", {430, 240, 340, 156}}},
        {{{700, 300}, {500, 420}}, 64, {"", "", {430, 240, 340, 276}}},
        {{{100, 100}}, 48, {"", "", {38, 48, 124, 140}}},
        // Icons on two screens: one shelf across both.
        {{{1400, 300}, {1500, 300}}, 64, {"", "", {1330, 240, 240, 156}}},
    };
    for (const Case& c : cases) EXPECT_EQ(shelfAround(c.centres, c.size, "", ""), c.expected);
}

// An empty selection gives no value, not a shelf of size zero, so callers must test the result
// before using it.
TEST(ShelfAround, NoIconsNoShelf) {
    EXPECT_FALSE(shelfAround({}, 64, "ID", "Shelf 1"));
}

// The box is the icon size plus 40 wide and plus 36 high, and starts 2 points above the picture:
// 64 gives 104 by 100 with its top at 300 - 32 - 2 = 266.
TEST(IconBox, IsThePictureWithItsNameBelow) {
    EXPECT_EQ(iconBox({500, 300}, 64), (Rect{448, 266, 104, 100}));
}

// The square's side is 22, measured back from the far corner: 10 + 140 - 22 = 128 and 20 + 156 -
// 22 = 154.
TEST(HandleRect, IsTheBottomRightSquare) {
    EXPECT_EQ(handleRect({10, 20, 140, 156}), (Rect{128, 154, 22, 22}));
}

// An icon centred on any of the four edges is not held, unlike a press, which takes a shelf by its
// left and top edges. The members keep the order of the icon list.
TEST(MembersOf, OnlyCentresStrictlyInsideTheShelf) {
    const Shelf shelf{"I", "N", {100, 100, 200, 100}};
    std::vector<DesktopIcon> icons;
    for (const auto& [name, centre] :
         std::initializer_list<std::pair<const char*, Point>>{{"in", {150, 150}},
                                                              {"left edge", {100, 150}},
                                                              {"right edge", {300, 150}},
                                                              {"top edge", {200, 100}},
                                                              {"bottom edge", {200, 200}},
                                                              {"corner inside", {299.5, 199.5}},
                                                              {"outside", {50, 50}}})
        icons.push_back(test::iconAt(name, centre));
    const auto members = membersOf(shelf, icons);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "in");
    EXPECT_EQ(members[1].name, "corner inside");
    EXPECT_EQ(members[1].centre.x, 299.5);
}

// Spaces and tabs go from both ends but line breaks stay, and a name with nothing left becomes
// "Shelf". The limit is 28 characters as a reader sees them, so 27 letters leave room for one
// more, however many code points it is made of. Bytes that are not valid UTF-8 pass through
// unchanged.
TEST(ShelfName, IsTrimmedAndCutAsPeopleCountCharacters) {
    const std::string forty(40, 'a');
    struct Case {
        std::string typed, name;
    } cases[] = {
        {"Books", "Books"},
        {"   ", "Shelf"},
        {"", "Shelf"},
        {"\t Photos \t", "Photos"},
        {forty, std::string(28, 'a')},
        {"line\nbreak ", "line\nbreak"},
        {"\nkept", "\nkept"},
        // Accented letters written with combining marks count once each.
        {std::string(27, 'x') + "e\u0301e\u0301", std::string(27, 'x') + "e\u0301"},
        // A family emoji (joined by zero-width joiners) and a flag are one character each.
        {std::string(27, 'x') + "\U0001F469\u200D\U0001F467 tail",
         std::string(27, 'x') + "\U0001F469\u200D\U0001F467"},
        {std::string(27, 'x') + "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA",
         std::string(27, 'x') + "\U0001F1EB\U0001F1F7"},
        {std::string(30, '"'), std::string(28, '"')},
        {"\xff\xfe broken", "\xff\xfe broken"},
    };
    for (const Case& c : cases) EXPECT_EQ(shelfName(c.typed), c.name) << c.typed;
}

TEST(ShelfName, AVeryLongNameKeepsItsFirstCharacters) {
    std::string typed;
    for (int i = 0; i < 100; ++i) typed += "é5";  // 500 bytes
    // 28 characters are 14 pairs, each 2 bytes for the accented letter and 1 for the digit, so the
    // limit counts neither bytes nor code units.
    EXPECT_EQ(shelfName(typed).size(), 14u * 3);
}

// The first rectangle overlaps the left screen by 40 by 50 points, which is enough. The second
// starts at y 800, just where the right screen ends, and the third ends at x 0. Without screens
// nothing is visible.
TEST(OnSomeScreen, TouchingAnEdgeIsNotEnough) {
    const std::vector<Rect> screens{{0, 0, 1440, 900}, {1440, 0, 1280, 800}};
    EXPECT_TRUE(onSomeScreen({1400, 850, 200, 100}, screens));
    EXPECT_FALSE(onSomeScreen({1500, 800, 200, 100}, screens)) << "below the smaller screen";
    EXPECT_FALSE(onSomeScreen({-200, 0, 200, 100}, screens));
    EXPECT_FALSE(onSomeScreen({0, 0, 1, 1}, {}));
}

}  // namespace
}  // namespace nivora
