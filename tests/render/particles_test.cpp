/*
 * Steps the particle simulation by hand, frame by frame, and checks counts, ranges and movement
 * against worked numbers. A test fills a fresh Particles with initFlakes or spawnBurst, or builds
 * a single Flake or Burst itself, then moves it with a Motion that stands for one frame of 0.1
 * seconds. The step methods change the particle in place and answer its state, so results are read
 * from the object passed in. Lists and gust timing stay in Particles between calls, so the order
 * of calls on one object matters.
 */
#include "render/particles.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nivora {
namespace {

const Field k1440x900{1440, 900, 1};

// dt is the length of the step and t the running time; both are floats, so swapping them would
// still compile.
Motion motionOf(FallKind kind, float dt, float t, float amount = 1.8f, float gust = 0) {
    return Motion::make(k1440x900, kind, amount, 1, dt, t, gust);
}

TEST(SeededRandom, FollowsTheMinimalStandardGenerator) {
    SeededRandom g(31);
    EXPECT_FLOAT_EQ(g.next(), float(31.0 * 16807 / 2147483648.0));
    // The first product, 521017, is below the modulus, but the second, 8756732719, wraps to
    // 166798131. It also exceeds 32 bits, hence the LL.
    EXPECT_FLOAT_EQ(g.next(), float((31LL * 16807 * 16807 % 2147483647) / 2147483648.0));
}

TEST(InitFlakes, CountsFollowKindAmountAndArea) {
    struct Case {
        FallKind kind;
        float amount;
        Field field;
        std::size_t small, big;
    };
    // Counts grow with the amount and with width times height: snow has 330 * 1.8 = 594 small
    // flakes at 1440x900, and 2560x1440 is 2.844 times the area, so 1689.6 rounds to 1690. The
    // third member of Field leaves the counts alone.
    const Case cases[] = {
        {FallKind::snow, 1.8f, k1440x900, 594, 58},  // 57.6 rounds up
        {FallKind::rain, 1, k1440x900, 255, 16},
        {FallKind::leaves, 1, k1440x900, 83, 16},  // 82.5: halves away from zero
        {FallKind::petals, 2, k1440x900, 165, 32},
        {FallKind::bubbles, 1, k1440x900, 150, 16},
        {FallKind::snow, 1.8f, {2560, 1440, 1.6f}, 1690, 164},
        {FallKind::snow, 0, k1440x900, 0, 0},
        {FallKind::snow, -1, k1440x900, 0, 0},
    };
    for (const Case& c : cases) {
        Particles p;
        p.initFlakes(c.field, c.kind, c.amount, true);
        EXPECT_EQ(p.small.size(), c.small) << int(c.kind) << " " << c.amount;
        EXPECT_EQ(p.big.size(), c.big) << int(c.kind) << " " << c.amount;
        // Glints do not depend on the amount, so even the cases without flakes have all 320.
        EXPECT_EQ(p.glit.size(), 320u);
    }
}

TEST(InitFlakes, TwoCallsGiveIdenticalFlakesAndGlints) {
    for (FallKind kind : {FallKind::snow, FallKind::leaves, FallKind::petals}) {
        Particles a, b;
        a.initFlakes(k1440x900, kind, 1.8f, true);
        // Filling b with rain first shows that a second call replaces the old lists and starts the
        // random sequence afresh.
        b.initFlakes(k1440x900, FallKind::rain, 1, true);
        b.initFlakes(k1440x900, kind, 1.8f, true);
        EXPECT_EQ(a.small, b.small);
        EXPECT_EQ(a.big, b.big);
        EXPECT_EQ(a.glit, b.glit);
    }
}

TEST(InitFlakes, FlakesLieOnTheScreenWithTheirRanges) {
    Particles p;
    p.initFlakes(k1440x900, FallKind::leaves, 1.8f, false);
    EXPECT_TRUE(p.glit.empty());
    for (const auto* list : {&p.small, &p.big}) {
        const bool near = list == &p.big;
        for (const Flake& f : *list) {
            EXPECT_GE(f.c, 1);
            EXPECT_LE(f.c, 7);
            EXPECT_GE(f.x, 0);
            EXPECT_LT(f.x, 1440);
            // Leaves start between the top and their own ground line.
            const float d = near ? 0.8f + 0.2f * f.z : f.z;
            EXPECT_LE(f.y, 900 * (0.64f + 0.34f * d));
            EXPECT_GE(std::abs(f.wphi), 1.2f);
            EXPECT_LE(std::abs(f.wphi), 3.2f);
        }
    }
}

TEST(SpawnBurst, AShakeOn1440x900ThrowsUp3458FlakesAndStopsAt7000) {
    Particles p;
    p.spawnBurst(k1440x900, 1, 1.8f);
    ASSERT_EQ(p.burst.size(), 3458u);
    // Small flakes come first, 3120 of them, then the 338 big ones; this count and the check of
    // the tail together prove that order.
    EXPECT_EQ(std::count_if(p.burst.begin(), p.burst.end(), [](const Burst& b) { return b.big; }),
              338);
    EXPECT_TRUE(
        std::all_of(p.burst.begin() + 3120, p.burst.end(), [](const Burst& b) { return b.big; }));
    for (const Burst& b : p.burst) {
        EXPECT_LT(b.vy, 0);  // upwards, against the fall
        EXPECT_GE(-b.vy, 30);
        EXPECT_LE(-b.vy, 570);
        EXPECT_GE(b.life, 9);
        EXPECT_LT(b.life, 18);
    }
    p.spawnBurst(k1440x900, 1, 1.8f);
    EXPECT_EQ(p.burst.size(), 6916u);
    // Two bursts hold 6916, so only 84 of the next 3458 fit under the cap.
    p.spawnBurst(k1440x900, 1, 1.8f);
    EXPECT_EQ(p.burst.size(), Particles::maxBursts);
    p.spawnBurst(k1440x900, 1, 1.8f);
    EXPECT_EQ(p.burst.size(), Particles::maxBursts);
}

TEST(SpawnBurst, BubblesAreThrownDownwards) {
    Particles p;
    p.spawnBurst(k1440x900, fallDirection(FallKind::bubbles), 1);
    // all_of is true for an empty list, so the list must be shown to hold something first.
    ASSERT_FALSE(p.burst.empty());
    EXPECT_TRUE(
        std::all_of(p.burst.begin(), p.burst.end(), [](const Burst& b) { return b.vy > 0; }));
}

TEST(Bursts, SettleIntoFallingAndEndWithTheirLife) {
    Particles p;
    Burst b;
    b.x = 700;
    b.y = 450;
    b.vy = -400;
    b.z = 0.5f;
    // Half a frame more than 100 steps of 0.1, so rounding in the summed age cannot shift the
    // frame in which the burst ends.
    b.life = 10.05f;
    float t = 0;
    for (int i = 0; i < 100; ++i) {
        t += 0.1f;
        ASSERT_TRUE(p.moveBurst(b, motionOf(FallKind::snow, 0.1f, t))) << i;
    }
    EXPECT_NEAR(b.vy, 32 * 0.5f + 20, 0.5f);  // the settled fall speed of a mid burst
    EXPECT_FALSE(p.moveBurst(b, motionOf(FallKind::snow, 0.1f, t)));  // age 10.1 is past its life
}

TEST(Flakes, BubblesRiseAndWrapBelowTheBottom) {
    Particles p;
    const Motion m = motionOf(FallKind::bubbles, 0.1f, 1);
    Flake f;
    f.x = 100;
    f.y = 500;
    f.z = 0.5f;
    p.moveFar(f, m);
    EXPECT_LT(f.y, 500);
    // Just inside the margin of -40, so that one step crosses it.
    f.y = -39.99f;
    p.moveFar(f, m);
    EXPECT_EQ(f.y, 940);  // H + 40
}

TEST(Flakes, SnowWrapsAboveTheTopAndAcrossTheSides) {
    Particles p;
    const Motion m = motionOf(FallKind::snow, 0.1f, 1);
    Flake f;
    f.y = 940;
    f.x = 1479.9f;
    f.z = 1;
    p.moveNear(f, m);
    EXPECT_EQ(f.y, -40);
    EXPECT_GE(f.x, -40);
    EXPECT_LE(f.x, 1480);
}

// Lets a leaf fall until it lands; answers the frames it took.
int fallUntilLanded(Particles& p, Flake& f, bool near) {
    float t = 0;
    // The cap turns a leaf that never lands into -1 instead of an endless loop.
    for (int i = 1; i < 100000; ++i) {
        t += 0.1f;
        if (p.flutter(f, near, motionOf(FallKind::leaves, 0.1f, t)) == Flutter::hidden) return i;
    }
    return -1;
}

TEST(Flutter, NearerLeavesLandLowerAndLieSixToTwelveSecondsThenStartAboveTheTop) {
    Particles p;
    Flake far, near;
    far.z = near.z = 0.5f;
    far.wphi = near.wphi = 2;
    far.sfreq = near.sfreq = 1;
    far.samp = near.samp = 50;
    ASSERT_GT(fallUntilLanded(p, far, false), 0);
    ASSERT_GT(fallUntilLanded(p, near, true), 0);
    // With z = 0.5 the far leaf lands at 729; the near one uses 0.8 + 0.2 * 0.5 = 0.9 and lands at
    // 851.4.
    EXPECT_FLOAT_EQ(far.y, 900 * (0.64f + 0.34f * 0.5f));
    EXPECT_FLOAT_EQ(near.y, 900 * (0.64f + 0.34f * 0.9f));
    EXPECT_GT(near.y, far.y);
    EXPECT_GE(near.land, 6);
    EXPECT_LT(near.land, 12);

    // flutter counts land down to 0, so the full time is saved first.
    const float lying = near.land;
    int frames = 0;
    while (p.flutter(near, true, motionOf(FallKind::leaves, 0.1f, 0)) == Flutter::lying) ++frames;
    EXPECT_NEAR(frames * 0.1f, lying, 0.15f);
    EXPECT_EQ(near.land, 0);
    EXPECT_LE(near.y, -40);
    EXPECT_GT(near.y, -200);
}

TEST(Flutter, AStrongGustHoldsALeafAtMinus200) {
    Particles p;
    Flake f;
    f.y = -190;
    f.z = 0.5f;
    f.sfreq = 1;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p.flutter(f, false, motionOf(FallKind::leaves, 0.1f, 0, 1.8f, 1)),
                  Flutter::falling);
    }
    EXPECT_EQ(f.y, -200);
}

TEST(Splashes, OnlyRainMakesThemAndTheyAge) {
    Particles p;
    for (int i = 0; i < 200; ++i) p.stepSplashes(motionOf(FallKind::rain, 0.1f, 0, 3));
    EXPECT_FALSE(p.splashes.empty());
    for (const Splash& s : p.splashes) EXPECT_LE(s.age, s.life);
    // One step of another kind clears the list at once instead of letting the splashes age out.
    p.stepSplashes(motionOf(FallKind::snow, 0.1f, 0, 3));
    EXPECT_TRUE(p.splashes.empty());
}

TEST(Gust, ComesAboutOnceAMinuteAndDiesAway) {
    Particles p;
    int frames = 0;
    while (p.gust == 0 && frames < 1000) {
        p.stepGust(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 250);  // gustT starts at 25 s
    // The gust starts at 0.7 and loses 0.035 in the same step; 19 more steps use up the remaining
    // 0.665, and the twentieth shows that it stays at 0.
    EXPECT_NEAR(p.gust, 0.7f - 0.035f, 1e-5);
    EXPECT_GE(p.gustT, 50);
    EXPECT_LT(p.gustT, 90);
    for (int i = 0; i < 20; ++i) p.stepGust(0.1f);
    EXPECT_EQ(p.gust, 0);
}

}  // namespace
}  // namespace nivora
