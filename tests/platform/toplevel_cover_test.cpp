// Which outputs the compositor's list of windows covers: maximised or fullscreen windows that are
// not minimised, on the outputs they show on, counted once their changes are complete.
#include "platform/toplevel_cover.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nivora {
namespace {

constexpr ToplevelCover::Output kLeft = 1, kRight = 2;
constexpr ToplevelCover::Toplevel kEditor = 10, kPlayer = 11;

TEST(ToplevelCover, StatesAndOutputsDecideForEachOutput) {
    struct Case {
        std::string what;
        ToplevelCover::State state;
        bool left, right;
    };
    const std::vector<Case> cases{
        {"maximised on the left", {true, false, false, {kLeft}}, true, false},
        {"fullscreen on the right", {false, true, false, {kRight}}, false, true},
        {"maximised across both", {true, false, false, {kLeft, kRight}}, true, true},
        {"maximised but minimised", {true, false, true, {kLeft}}, false, false},
        {"fullscreen but minimised", {false, true, true, {kRight}}, false, false},
        {"a plain window", {false, false, false, {kLeft, kRight}}, false, false},
        {"maximised on no output yet", {true, false, false, {}}, false, false},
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
    editor.maximized = true;
    editor.outputs.insert(kLeft);
    EXPECT_EQ(left.size(), 1u) << "told only at done";
    cover.done(kEditor);
    EXPECT_EQ(left, (std::vector<bool>{false, true}));

    // A second covering window on the same output changes nothing; its close neither.
    cover.changing(kPlayer) = {false, true, false, {kLeft}};
    cover.done(kPlayer);
    cover.closed(kPlayer);
    cover.done(kEditor);  // nothing new
    EXPECT_EQ(left, (std::vector<bool>{false, true}));

    // Moved to the right: the left is free, the right covered.
    editor.outputs = {kRight};
    cover.done(kEditor);
    EXPECT_EQ(left, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(right, (std::vector<bool>{false, true}));

    cover.unwatch(rightWatch);
    cover.closed(kEditor);
    EXPECT_EQ(right, (std::vector<bool>{false, true})) << "an output no longer watched";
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
    cover.changing(kEditor) = {true, false, false, {kLeft}};
    cover.done(kEditor);
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace nivora
