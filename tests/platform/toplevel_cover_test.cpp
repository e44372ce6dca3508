// Which outputs the compositor's list of windows covers: the active window, maximised or
// fullscreen and not minimised, on the outputs it shows on, counted once its changes are
// complete.
#include "platform/toplevel_cover.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nivora {
namespace {

constexpr ToplevelCover::Output kLeft = 1, kRight = 2;
constexpr ToplevelCover::Toplevel kEditor = 10, kPlayer = 11;

ToplevelCover::State maximisedOn(std::set<ToplevelCover::Output> outputs) {
    return {.maximized = true, .active = true, .outputs = std::move(outputs)};
}

TEST(ToplevelCover, StatesAndOutputsDecideForEachOutput) {
    using S = ToplevelCover::State;
    struct Case {
        std::string what;
        S state;
        bool left, right;
    };
    const std::vector<Case> cases{
        {"maximised on the left", maximisedOn({kLeft}), true, false},
        {"fullscreen on the right",
         {.fullScreen = true, .active = true, .outputs = {kRight}},
         false,
         true},
        {"maximised across both", maximisedOn({kLeft, kRight}), true, true},
        {"maximised but minimised",
         {.maximized = true, .minimized = true, .active = true, .outputs = {kLeft}},
         false,
         false},
        {"fullscreen but minimised",
         {.fullScreen = true, .minimized = true, .active = true, .outputs = {kRight}},
         false,
         false},
        // Perhaps on a workspace not shown, which keeps its output.
        {"maximised, not active", {.maximized = true, .outputs = {kLeft}}, false, false},
        {"a plain active window", {.active = true, .outputs = {kLeft, kRight}}, false, false},
        {"maximised on no output yet", maximisedOn({}), false, false},
    };
    for (const Case& c : cases) {
        ToplevelCover cover;
        cover.changing(kEditor) = c.state;
        cover.done(kEditor);
        EXPECT_EQ(cover.covered(kLeft), c.left) << c.what;
        EXPECT_EQ(cover.covered(kRight), c.right) << c.what;
    }
}

TEST(ToplevelCover, WatchersHearEachChangeOnceWhenItIsComplete) {
    ToplevelCover cover;
    std::vector<bool> left, right;
    cover.watch(kLeft, [&](bool covered) { left.push_back(covered); });
    const auto rightWatch = cover.watch(kRight, [&](bool covered) { right.push_back(covered); });
    EXPECT_EQ(left, std::vector<bool>{false});  // the cover now, at once

    ToplevelCover::State& editor = cover.changing(kEditor);
    editor.maximized = editor.active = true;
    editor.outputs.insert(kLeft);
    EXPECT_EQ(left.size(), 1u) << "told only at done";
    cover.done(kEditor);
    EXPECT_EQ(left, (std::vector<bool>{false, true}));

    // A second covering window on the same output changes nothing; its close neither.
    cover.changing(kPlayer) = {.fullScreen = true, .active = true, .outputs = {kLeft}};
    cover.done(kPlayer);
    cover.closed(kPlayer);
    cover.done(kEditor);  // nothing new
    EXPECT_EQ(left, (std::vector<bool>{false, true}));

    // Moved to the right: the left is free, the right covered.
    editor.outputs = {kRight};
    cover.done(kEditor);
    EXPECT_EQ(left, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(right, (std::vector<bool>{false, true}));

    // The focus gone elsewhere (another workspace shown, say): the right is free again.
    editor.active = false;
    cover.done(kEditor);
    EXPECT_EQ(right, (std::vector<bool>{false, true, false}));

    editor.active = true;
    cover.done(kEditor);
    cover.unwatch(rightWatch);
    cover.closed(kEditor);
    EXPECT_EQ(right, (std::vector<bool>{false, true, false, true})) << "no longer watched";
    EXPECT_FALSE(cover.covered(kRight));
}

TEST(ToplevelCover, AWatcherMayStopWatchingWhileTold) {
    ToplevelCover cover;
    ToplevelCover::WatchId first = 0;
    int told = 0;
    first = cover.watch(kLeft, [&](bool covered) {
        if (covered) cover.unwatch(first);
    });
    cover.watch(kLeft, [&](bool) { ++told; });
    cover.changing(kEditor) = maximisedOn({kLeft});
    cover.done(kEditor);
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace nivora
