// The frame timer, still frames and settings on the virtual clock.
#include <algorithm>
#include <cmath>
#include <vector>

#include "globe_fixture.hpp"

namespace nivora::test {
namespace {

using GlobeTimer = GlobeTest;

TEST_F(GlobeTimer, DrawsAtThirtyFramesASecondFifteenWhenSlowTwoWithReduceMotion) {
    auto globe = make();
    ASSERT_TRUE(globe);
    EXPECT_DOUBLE_EQ(globe->timerInterval(), 1.0 / 30);
    // The extra nanosecond puts the clock just past the tick due at one second, which rounding
    // could otherwise leave out.
    clock.advance(1.0 + 1e-9);
    EXPECT_EQ(globe->frameCount(), 30);

    globe->setSlow(true);
    EXPECT_DOUBLE_EQ(globe->timerInterval(), 1.0 / 15);
    clock.advance(1.0 + 1e-9);
    EXPECT_EQ(globe->frameCount(), 45);

    // The globe is still slow here, so this also shows that reduce motion's half second wins over
    // 1/15.
    globe->apply({{"reduceMotion", true}});
    EXPECT_DOUBLE_EQ(globe->timerInterval(), 0.5);
    clock.advance(1.0 + 1e-9);
    // Two more frames on top of 45, at half a second and at one second.
    EXPECT_EQ(globe->frameCount(), 47);

    globe->setSlow(false);
    globe->apply({{"reduceMotion", false}});
    EXPECT_DOUBLE_EQ(globe->timerInterval(), 1.0 / 30);
}

TEST_F(GlobeTimer, PausingTwiceGivesExactlyOneStillFrame) {
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(0.5);
    const long before = globe->frameCount();
    globe->setPaused(true);
    // The second call must neither queue another still frame nor postpone the first.
    globe->setPaused(true);
    EXPECT_FALSE(globe->running());
    // The still frame is due 0.4 s after pausing: not yet at 0.39, drawn by 0.41.
    clock.advance(0.39);
    EXPECT_EQ(globe->frameCount(), before);
    clock.advance(0.02);
    EXPECT_EQ(globe->frameCount(), before + 1);
    // A long wait shows that the repeating timer has stopped and nothing else was queued.
    clock.advance(10);
    EXPECT_EQ(globe->frameCount(), before + 1);

    globe->setPaused(false);
    EXPECT_TRUE(globe->running());
    clock.advance(0.5);
    EXPECT_GT(globe->frameCount(), before + 1);
}

TEST_F(GlobeTimer, AStillFrameDueAfterResumingDrawsNothing) {
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(1.0 + 1e-9);
    const long frames = globe->frameCount();
    globe->setPaused(true);
    globe->setPaused(false);
    clock.advance(0.42);  // the still frame falls due at 0.4, the timer's thirteenth at 0.433
    // Twelve ticks fit into 0.42 s. A still frame drawn at 0.4 despite the resume would make it
    // thirteen.
    EXPECT_EQ(globe->frameCount(), frames + 12);
}

TEST_F(GlobeTimer, SettingsGivenWhilePausedShowInAStillFrame) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->setPaused(true);
    // Lets the still frame of the pause itself go by, so that the count below sees only the one
    // caused by the settings.
    clock.advance(1);
    const long frames = globe->frameCount();
    globe->apply({{"fx", false}});
    // Settings given while paused are drawn after 0.1 s, sooner than the 0.4 s after a pause.
    clock.advance(0.09);
    EXPECT_EQ(globe->frameCount(), frames);
    clock.advance(0.02);
    EXPECT_EQ(globe->frameCount(), frames + 1);
    EXPECT_EQ(passInto(gpu.frames.back().plan, TextureId::none).draws[0].uniforms.as<GlassU>().fxOn,
              0);
}

TEST_F(GlobeTimer, AFrameAfterHalfASecondAdvancesTimeByATenthOnly) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->setPaused(true);
    clock.advance(0.4 + 1e-9);  // the still frame
    const float t = globe->time();
    clock.advance(0.5);
    // Drawn by hand, as the timer is stopped. The step is capped at 0.1 s, so a long gap does not
    // make the scene jump.
    globe->draw();
    EXPECT_FLOAT_EQ(globe->time(), t + 0.1f);
}

TEST_F(GlobeTimer, ApplyRebuildsFlakesOnlyForANewKindOrAmount) {
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(1);
    // Copied after a second of movement, so freshly built flakes could not pass for these.
    const std::vector<Flake> moved = globe->particles().small;
    globe->apply({{"zoom", 0.0}});
    EXPECT_EQ(globe->particles().small, moved);
    EXPECT_FLOAT_EQ(globe->zoomTarget(), 0);
    // Both values give the amount and kind already in effect, so naming them again must not
    // restart the fall.
    globe->apply({{"snow", 1.8}, {"fall", "auto"}});
    EXPECT_EQ(globe->particles().small, moved);

    globe->apply({{"snow", 1.0}});
    EXPECT_NE(globe->particles().small, moved);
    EXPECT_EQ(globe->particles().small.size(), 330u);

    globe->apply({{"fall", "rain"}});
    EXPECT_EQ(globe->fallKind(), "rain");
    // The amount is still 1.0, at which snow had 330 flakes; the number depends on the kind as
    // well.
    EXPECT_EQ(globe->particles().small.size(), 255u);
}

TEST_F(GlobeTimer, TheGlobeShrinksSmoothlyToItsStand) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->apply({{"zoom", 0.0}});
    clock.advance(0.3 + 1e-9);
    // Time constant 0.25 s: after 0.3 s, e^-1.2 of the way left.
    EXPECT_NEAR(globe->zoom(), std::exp(-1.2f), 0.02);
    clock.advance(3);
    // Easing alone would leave about e^-13.2, or 0.000002, so an exact 0 means the zoom snaps to
    // its target when close.
    EXPECT_EQ(globe->zoom(), 0);
}

TEST_F(GlobeTimer, ANewSceneLoadsInTheBackgroundAndThenReplacesTheFlakes) {
    auto globe = make();
    ASSERT_TRUE(globe);
    // Pausing keeps timer frames from moving the burst or adding to the frame count before the new
    // scene arrives.
    globe->setPaused(true);
    clock.advance(1);
    globe->shake();
    ASSERT_FALSE(globe->particles().burst.empty());
    const long frames = globe->frameCount();
    const TextureId oldPlate = globe->textures().plate;

    globe->apply({{"scene", "ocean"}});
    EXPECT_EQ(globe->scene(), "christmas");  // until the picture is back
    // The loaded picture is handed over through the clock, so the scene cannot change before time
    // advances.
    clock.advance(0.01);
    EXPECT_EQ(globe->scene(), "ocean");
    EXPECT_EQ(globe->fallKind(), "bubbles");
    EXPECT_TRUE(globe->particles().burst.empty());
    EXPECT_TRUE(globe->particles().glit.empty());
    EXPECT_NE(globe->textures().plate, oldPlate);
    EXPECT_EQ(gpu.texture(oldPlate), nullptr);  // released
    clock.advance(0.2);
    EXPECT_GE(globe->frameCount(), frames + 1);  // a still frame of the new scene
}

TEST_F(GlobeTimer, OnlyThePictureOfTheSceneLastAskedForIsShown) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->apply({{"scene", "ocean"}});
    // Asking for the scene already on show is not a no-op: it has to cancel the ocean picture
    // still on its way.
    globe->apply({{"scene", "christmas"}});  // back before the ocean picture arrived
    clock.advance(0.5);
    EXPECT_EQ(globe->scene(), "christmas");
    EXPECT_EQ(globe->fallKind(), "snow");

    globe->apply({{"scene", "paris"}});
    globe->apply({{"scene", "tokyo"}});
    clock.advance(0.5);
    EXPECT_EQ(globe->scene(), "tokyo");
}

TEST_F(GlobeTimer, ASceneWhosePictureDoesNotLoadKeepsTheOldOne) {
    auto globe = make();
    ASSERT_TRUE(globe);
    // Removed only after the globe is made, so the load fails in the background and not during
    // creation.
    std::filesystem::remove(root() / "assets/winterland/scenes/tokyo.webp");
    globe->apply({{"scene", "tokyo"}});
    clock.advance(0.5);
    EXPECT_EQ(globe->scene(), "christmas");
    EXPECT_EQ(globe->fallKind(), "snow");
    EXPECT_TRUE(log.carries(LogLevel::warning, "scenes/tokyo.webp"));
}

TEST_F(GlobeTimer, ARendererGoneBeforeItsPictureArrivesIsLeftAlone) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->apply({{"scene", "ocean"}});
    globe->setIcons({{100, 100, 100, 100}});
    // Both the scene load and the side confirmation are still pending when the renderer is
    // destroyed.
    globe.reset();
    clock.advance(5);  // the load, the side confirmation: nothing may touch the renderer
    SUCCEED();
}

TEST_F(GlobeTimer, ReduceMotionStopsBurstsButAShakeStillGusts) {
    auto globe = make({{"reduceMotion", true}});
    ASSERT_TRUE(globe);
    globe->shake();
    EXPECT_TRUE(globe->particles().burst.empty());
    EXPECT_EQ(globe->particles().gust, 1);
    // Reduce motion is lifted in the same call that sets the snow to 0, so the missing burst is
    // due to the amount alone.
    globe->apply({{"reduceMotion", false}, {"snow", 0.0}});
    globe->spawnBurst();
    EXPECT_TRUE(globe->particles().burst.empty());
    globe->apply({{"snow", 1.0}});
    globe->spawnBurst();
    EXPECT_FALSE(globe->particles().burst.empty());
}

// The median way down the far flakes went in a second.
float medianFall(const std::vector<Flake>& before, const std::vector<Flake>& after) {
    std::vector<float> fall;
    // The lists are paired by index and cut to the shorter one, in case their sizes differ.
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        fall.push_back(after[i].y - before[i].y);
    if (fall.empty()) return 0;
    // The median ignores a few flakes whose y jumps, as when one is put back at the top, where a
    // mean would be pulled off. For an even count this takes the upper of the two middle values.
    std::nth_element(fall.begin(), fall.begin() + long(fall.size() / 2), fall.end());
    return fall[fall.size() / 2];
}

TEST_F(GlobeTimer, WithReduceMotionTheSnowFallsAtAFifthOfItsSpeedInTwoStepsASecond) {
    auto globe = make();
    ASSERT_TRUE(globe);
    auto fallInASecond = [&] {
        const std::vector<Flake> before = globe->particles().small;
        clock.advance(1.0 + 1e-9);
        return medianFall(before, globe->particles().small);
    };
    const float full = fallInASecond();
    // Without a real fall here, the comparison with a fifth of it would pass on flakes that stand
    // still.
    EXPECT_GT(full, 10);
    globe->apply({{"reduceMotion", true}});
    const long frames = globe->frameCount();
    // Two frames half a second apart each advance by the capped 0.1 s, so 0.2 s of movement in a
    // second gives the fifth.
    EXPECT_NEAR(fallInASecond(), full / 5, full / 20);
    EXPECT_EQ(globe->frameCount(), frames + 2);
}

TEST_F(GlobeTimer, DecorFollowsRoomStandAndScene) {
    struct Case {
        Dict settings;
        std::string room, stand;
    };
    // An unmatched room falls back to dusk, and a named stand wins over the one the scene would
    // choose; auto leaves it to the scene.
    const std::vector<Case> cases = {
        {{{"room", "desk"}}, "desk", "walnut"},
        {{{"room", "garage"}}, "dusk", "walnut"},
        {{{"scene", "beach"}}, "dusk", "driftwood"},
        {{{"scene", "beach"}, {"stand", "walnut"}}, "dusk", "walnut"},
        {{{"stand", "driftwood"}}, "dusk", "driftwood"},
        {{{"stand", "auto"}, {"scene", "kelp"}}, "dusk", "driftwood"},
    };
    for (const Case& c : cases) {
        auto globe = make();
        ASSERT_TRUE(globe);
        globe->apply(c.settings);
        // Checked without advancing the clock: room and stand follow the settings at once, while
        // the scene waits for its picture.
        EXPECT_EQ(globe->roomName(), c.room);
        EXPECT_EQ(globe->standName(), c.stand);
    }
}

}  // namespace
}  // namespace nivora::test
