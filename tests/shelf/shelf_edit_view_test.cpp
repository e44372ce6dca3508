// One screen's shelf editing: the hit order, moving with the icons inside, resizing by the dot,
// renaming, deleting and finishing, and what each press draws.
#include "shelf/shelf_edit_view.hpp"

#include <gtest/gtest.h>

#include "support/desktop_icons.hpp"
#include "support/fake_shelf_editor.hpp"

namespace nivora {
namespace {

using Window = test::FakeShelfEditWindows::Window;

// Puts the view on a fake window and records what it asks of its hooks. The hooks leave the
// shelves as they are, so after each gesture the view starts again from the same two. The members
// the hooks capture are declared beside the view and must outlive it.
class ShelfEditViewTest : public ::testing::Test {
  protected:
    // A view of the screen whose top-left corner is at (ox, oy).
    ShelfEditView& open(double ox = 0, double oy = 0,
                        std::vector<Rect> screens = {{0, 0, 1440, 900}}) {
        const Rect frame{ox, oy, 1440, 900};
        // The raw pointer is taken before the window moves into the view, which owns it from then
        // on. It is good for as long as this view lives; a second open() replaces both.
        auto made = windows.create(Screen{frame, frame, 1});
        window = static_cast<Window*>(made.get());
        view = std::make_unique<ShelfEditView>(std::move(made), frame, std::move(screens), hooks());
        view->redraw();
        return *view;
    }
    // The two readers name a reference as their return type. Without it the lambdas would return
    // copies, and the view would hold a reference to a vector that is already gone. It also lets a
    // test change the vectors before it calls open().
    ShelfEditHooks hooks() {
        return {
            .shelves = [this]() -> const std::vector<Shelf>& { return shelves; },
            .icons = [this]() -> const std::vector<DesktopIcon>& { return icons; },
            .commitShelf = [this](const Shelf& s) { committed.push_back(s); },
            .commitMove =
                [this](const Shelf& s, double dx, double dy, const std::vector<IconMove>& members) {
                    moved.push_back({s, dx, dy, members});
                },
            .deleteShelf = [this](const std::string& id) { deleted.push_back(id); },
            .renameShelf = [this](
                               const std::string& id,
                               const std::string& typed) { renamed.push_back(id + "=" + typed); },
            .endEdit = [this] { ++ended; }};
    }

    // One call of commitMove, with its arguments as they came.
    struct Move {
        Shelf shelf;
        double dx, dy;
        std::vector<IconMove> members;
    };
    test::FakeShelfEditWindows windows;
    Window* window = nullptr;
    std::unique_ptr<ShelfEditView> view;
    // A covers x 100 to 400 and y 100 to 300, B covers x 300 to 600 and y 200 to 400. They overlap
    // in x 300 to 400 and y 200 to 300, and B, the later one, lies on top there.
    std::vector<Shelf> shelves{{"A", "Books", {100, 100, 300, 200}},
                               {"B", "Music", {300, 200, 300, 200}}};
    // One icon for each case of a move: inside A alone, in the overlap, exactly on A's left edge,
    // and inside B alone.
    std::vector<DesktopIcon> icons{
        test::iconAt("in A", {150, 150}), test::iconAt("in both", {350, 250}),
        test::iconAt("on A's edge", {100, 150}), test::iconAt("in B", {550, 350})};
    std::vector<Shelf> committed;
    std::vector<Move> moved;
    std::vector<std::string> deleted, renamed;
    int ended = 0;
};

// The window's corner is taken off each shelf: A at (100, 100) on a screen at (-100, 50) is drawn
// at (200, 50). That screen ends at x 1340, so the shelf at x 3000 is left out.
TEST_F(ShelfEditViewTest, ThePictureShowsEveryShelfOnTheScreenInWindowPoints) {
    shelves.push_back({"C", "Far away", {3000, 100, 300, 200}});
    open(-100, 50);
    const EditPicture& p = window->picture;
    ASSERT_EQ(p.shelves.size(), 2u);
    EXPECT_EQ(p.shelves[0].rect, (Rect{200, 50, 300, 200}));
    EXPECT_EQ(p.shelves[1].name, "Music");
    EXPECT_FALSE(p.shelves[0].selected);
    EXPECT_EQ(p.banner, kEditBanner);
}

// Left and top edges belong to a shelf, right and bottom ones do not. A shelf on top also hides
// the dot of the one below it: (390, 290) lies in A's corner, but the press moves B. A press on
// empty space takes the selection away.
TEST_F(ShelfEditViewTest, APressTakesTheShelfDrawnOnTop) {
    open();
    struct Case {
        Point at;
        std::optional<std::string> selected;
        ShelfEditView::Mode mode;
    } cases[] = {
        {{350, 250}, "B", ShelfEditView::Mode::move},  // both: the later one is on top
        {{150, 150}, "A", ShelfEditView::Mode::move},
        {{100, 100}, "A", ShelfEditView::Mode::move},           // the top-left edge is inside
        {{390, 290}, "B", ShelfEditView::Mode::move},           // A's dot, under B
        {{590, 390}, "B", ShelfEditView::Mode::resize},         // B's dot
        {{600, 300}, std::nullopt, ShelfEditView::Mode::none},  // the right edge is outside
        {{50, 50}, std::nullopt, ShelfEditView::Mode::none},
    };
    for (const Case& c : cases) {
        window->press(c.at);
        EXPECT_EQ(view->selected(), c.selected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(view->mode(), c.mode) << c.at.x << "," << c.at.y;
        // Letting go at the same point ends the gesture without a move, so the next case starts
        // fresh.
        window->release(c.at);
    }
}

// The selection outlasts the release; the keys that act on it come after the mouse button is up.
TEST_F(ShelfEditViewTest, TheSelectedShelfIsDrawnSelected) {
    open();
    window->press({150, 150});
    window->release({150, 150});
    EXPECT_TRUE(window->picture.shelves[0].selected);
    EXPECT_FALSE(window->picture.shelves[1].selected);
}

// Distances count from the press, not from the last drag event: (150, 120) to (190, 150) is 40 and
// 30, and the release at (250, 170) makes it 100 and 50 in all.
TEST_F(ShelfEditViewTest, ADragMovesTheWorkingCopyAndTheReleaseMovesShelfAndIcons) {
    open();
    window->press({150, 120});
    window->drag({190, 150});
    EXPECT_EQ(window->picture.shelves[0].rect, (Rect{140, 130, 300, 200}));
    EXPECT_EQ(shelves[0].frame.x, 100) << "nothing stored during a drag";
    EXPECT_TRUE(moved.empty());
    window->drag({250, 170});
    window->release({250, 170});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].shelf, (Shelf{"A", "Books", {200, 150, 300, 200}}));
    EXPECT_EQ(moved[0].dx, 100);
    EXPECT_EQ(moved[0].dy, 50);
    // The icon on A's edge is not a member and stays behind. Members come with the centre they had
    // before the move, 350 here and not 450, because the distance is passed beside them.
    ASSERT_EQ(moved[0].members.size(), 2u);
    EXPECT_EQ(moved[0].members[0].name, "in A");
    EXPECT_EQ(moved[0].members[1].name, "in both");
    EXPECT_EQ(moved[0].members[1].centre.x, 350);
    // The hook only recorded the move, so the stored shelf is still at its old place and the
    // picture shows that.
    EXPECT_EQ(window->picture.shelves[0].rect, (Rect{100, 100, 300, 200}))
        << "drawn from the store again";
}

// The first drag goes 1 across and 1 down, 2 in all, and counts as a click. The second goes 2 and
// 1, 3 in all, and is a move.
TEST_F(ShelfEditViewTest, AMoveOfTwoPointsOrLessIsDropped) {
    open();
    window->dragFrom({150, 150}, {151, 151});
    EXPECT_TRUE(moved.empty());
    window->dragFrom({150, 150}, {152, 151});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].dx, 2);
}

// B is 300 by 200. Going 50 right and 290 up gives a width of 350 and a height of -90, which is
// held at 80. The second drag starts from the stored size again: 290 left gives 10, held at 110,
// while the height still grows by 30.
TEST_F(ShelfEditViewTest, ResizingStopsAtTheSmallestShelfEachWayOnItsOwn) {
    open();
    window->dragFrom({590, 390}, {640, 100});  // B's dot: wider, far too low
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], (Shelf{"B", "Music", {300, 200, 350, 80}}));
    window->dragFrom({590, 390}, {300, 420});
    ASSERT_EQ(committed.size(), 2u);
    EXPECT_EQ(committed[1], (Shelf{"B", "Music", {300, 200, 110, 230}}));
    window->dragFrom({590, 390}, {591, 391});
    EXPECT_EQ(committed.size(), 2u) << "two points in all are dropped";
    EXPECT_TRUE(moved.empty());
}

TEST_F(ShelfEditViewTest, AShelfLetGoWhereNoScreenShowsItGoesBack) {
    // A small screen to the right leaves a corner no screen covers.
    open(0, 0, {{0, 0, 1440, 900}, {1440, 0, 800, 400}});
    // A lands at (1750, 950), below both screens. The next drag puts it at (1150, 650), where it
    // sticks out past x 1440 but still shows on the first screen.
    window->dragFrom({150, 150}, {1800, 1000});
    EXPECT_TRUE(moved.empty());
    window->dragFrom({150, 150}, {1200, 700});
    EXPECT_EQ(moved.size(), 1u);
}

// The second press carries the click count 2 and turns the gesture into a question for the name,
// so the long drag after it must not move the shelf. The typed text reaches the hook with its
// spaces; the view does not trim it.
TEST_F(ShelfEditViewTest, ADoubleClickAsksForTheNameAndMovesNothing) {
    open();
    window->press({150, 150});
    window->release({150, 150});
    window->press({150, 150});
    window->press({150, 150}, 2);
    window->drag({400, 400});
    window->release({400, 400});
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(committed.empty());
    ASSERT_TRUE(window->askedAt);
    EXPECT_EQ(*window->askedAt, (Rect{100, 100, 300, 200}));
    EXPECT_EQ(window->askedName, "Books");
    window->type("  Novels ");
    EXPECT_EQ(renamed, std::vector<std::string>{"A=  Novels "});
}

// The point (450, 350) is in B alone. Deleting also clears the selection, so a second press of the
// key cannot delete again, even though the fixture's list still holds B.
TEST_F(ShelfEditViewTest, DeleteRemovesTheSelectedShelfOnly) {
    open();
    window->key(EditKey::remove);
    EXPECT_TRUE(deleted.empty()) << "nothing selected";
    window->press({450, 350});
    window->release({450, 350});
    window->key(EditKey::remove);
    EXPECT_EQ(deleted, std::vector<std::string>{"B"});
    EXPECT_FALSE(view->selected());
    window->press({50, 50});  // empty space
    window->release({50, 50});
    window->key(EditKey::remove);
    EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(ShelfEditViewTest, EscapeEndsEditing) {
    open();
    window->key(EditKey::escape);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace nivora
