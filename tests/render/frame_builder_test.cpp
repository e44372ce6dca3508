/*
 * Feeds particles and a motion step to the frame builder and checks the instances that come out. A
 * build both moves the particles it is given and writes quads into one list, cut into consecutive
 * spans, one for each group in drawing order. Some tests fill a whole field and count the spans;
 * others place a single particle by hand, build one frame and compare its quad with the size,
 * angle and shade worked out beside it.
 */
#include "render/frame_builder.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace nivora {
namespace {

const Field kField{1440, 900, 1};

// The time step is fixed at 1/24 s, which the lying leaf's landing time further down relies on.
Motion motionOf(FallKind kind, float amount = 1.8f, float t = 1) {
    return Motion::make(kField, kind, amount, 1, 1.0f / 24, t, 0);
}

TEST(FrameBuilder, GroupsFollowEachOtherInDrawingOrder) {
    Particles p;
    p.initFlakes(kField, FallKind::snow, 1.8f, true);
    p.makeBokeh(kField);
    p.spawnBurst(kField, 1, 1.8f);
    FrameBuilder builder;
    // A cover rectangle is given by its corner and size, a quad by its centre and size: {8, 32,
    // 22, 32} comes out centred at 8 + 11 = 19 and 32 + 16 = 48.
    const Rect cover[] = {{0, 0, 40, 32}, {8, 32, 22, 32}};
    builder.build(p, motionOf(FallKind::snow), {true, {40, 20}, cover});
    const InstanceList& list = builder.instances();
    // Each span must begin where the one before it ended, and the sum must reach the size of the
    // list, so no instance lies outside the spans or in two of them.
    std::uint32_t next = 0;
    for (Group g : {Group::patch, Group::spark, Group::midBurst, Group::ring, Group::small,
                    Group::big, Group::fg, Group::bokeh}) {
        EXPECT_EQ(list.span(g).start, next);
        next += list.span(g).count;
    }
    EXPECT_EQ(next, list.items().size());
    EXPECT_EQ(list.span(Group::midBurst).count, 3120u);
    // The near flakes number 32 for each unit of the amount, 57.6 at 1.8, which makes 58. The far
    // ones in the small group number 330 for each unit, which makes 594.
    EXPECT_EQ(list.span(Group::big).count, 338u + 58u);
    EXPECT_EQ(list.span(Group::small).count, 594u);
    EXPECT_EQ(list.span(Group::fg).count, 1u);
    EXPECT_EQ(list.span(Group::bokeh).count, 10u);
    EXPECT_EQ(list.span(Group::ring).count, 0u);
    ASSERT_EQ(list.span(Group::patch).count, 2u);
    // The second rectangle as a quad: centre and size in points.
    EXPECT_EQ(list.items()[1], (Inst{19, 48, 22, 32, 0, 1, 0, 0}));
}

TEST(FrameBuilder, TheInstanceCapDropsTheLastGroupsFirst) {
    Particles p;
    p.initFlakes(kField, FallKind::snow, 30, true);  // 9900 far and 960 near flakes
    p.makeBokeh(kField);
    for (int i = 0; i < 3; ++i) p.spawnBurst(kField, 1, 30);
    FrameBuilder builder;
    const Rect cover[] = {{0, 0, 40, 32}};
    builder.build(p, motionOf(FallKind::snow, 30), {true, {40, 20}, cover});
    const InstanceList& list = builder.instances();
    EXPECT_EQ(list.items().size(), InstanceList::cap);
    EXPECT_EQ(list.span(Group::patch).count, 1u);
    EXPECT_EQ(list.span(Group::small).count, 9900u);
    // The groups ahead of this one are placed first and big gets only the room that is left, so
    // the drift and the lights after it get none.
    EXPECT_LT(list.span(Group::big).count, 960u);
    EXPECT_EQ(list.span(Group::fg).count, 0u);
    EXPECT_EQ(list.span(Group::bokeh).count, 0u);
    EXPECT_EQ(p.big.size(), 960u);  // every flake still moves
}

TEST(FrameBuilder, ALyingLeafIsFlatDarkerAndFadesAtTheEnd) {
    Particles p;
    Flake leaf;
    leaf.x = 300;
    leaf.y = 800;
    leaf.z = 0.5f;
    leaf.c = 3;
    // One build takes 1/24 s off the landing time and leaves 0.6, so the leaf is drawn at 0.6 /
    // 1.2, half of its usual opacity of 0.92.
    leaf.land = 0.6f + 1.0f / 24;
    leaf.landRot = 1.25f;
    p.big.push_back(leaf);
    FrameBuilder builder;
    builder.build(p, motionOf(FallKind::leaves), {});
    const InstanceList& list = builder.instances();
    ASSERT_EQ(list.span(Group::big).count, 1u);
    const Inst& inst = list.items()[list.span(Group::big).start];
    const float g = 1.4f * (22.4f * 0.5f + 28);
    EXPECT_FLOAT_EQ(inst.w, 0.95f * g);
    EXPECT_FLOAT_EQ(inst.h, 0.4f * g);
    EXPECT_FLOAT_EQ(inst.rot, 1.25f);
    EXPECT_NEAR(inst.alpha, 0.92f * 0.6f / 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(inst.pad, 0.62f);
    EXPECT_EQ(inst.cell, 3);
}

TEST(FrameBuilder, AFallingLeafNarrowsEdgeOnAndShowsItsDarkerBack) {
    for (float phi : {0.0f, 3.14159265f, 1.5707963f}) {
        Particles p;
        Flake leaf;
        leaf.y = 100;
        leaf.z = 0.5f;
        leaf.c = 9;  // cell 9 mod 8
        leaf.phi = phi;
        // Without spin the build leaves phi as set, so the cosine taken below is the one the quad
        // was drawn with.
        leaf.wphi = 0;
        p.small.push_back(leaf);
        FrameBuilder builder;
        builder.build(p, motionOf(FallKind::petals), {});
        ASSERT_EQ(builder.instances().items().size(), 1u);
        const Inst& inst = builder.instances().items()[0];
        const float co = std::cos(phi);
        const float g = 1.4f * (5.6f * 0.5f + 4);
        EXPECT_FLOAT_EQ(inst.h, g);
        // The width follows the cosine but stops at 0.14 of the size: edge-on, 0.14 * 9.52 is
        // about 1.33, so the leaf does not vanish.
        EXPECT_NEAR(inst.w, std::max(std::abs(co), 0.14f) * g, 1e-4);
        EXPECT_NEAR(inst.pad, co >= 0 ? 0.86f + 0.24f * co : 0.52f + 0.22f * std::abs(co), 1e-5);
        EXPECT_EQ(inst.cell, 1);
        EXPECT_FLOAT_EQ(inst.alpha, 0.92f);
    }
}

TEST(FrameBuilder, RainIsAStreakTiltedWithItsLowerEndAtTheDrop) {
    Particles p;
    Flake drop;
    drop.x = 500;
    drop.y = 300;
    drop.z = 1;
    p.big.push_back(drop);
    FrameBuilder builder;
    const Motion m = motionOf(FallKind::rain, 1);
    builder.build(p, m, {});
    const GroupSpan big = builder.instances().span(Group::big);
    ASSERT_EQ(big.count, 1u);
    const Inst& s = builder.instances().items()[big.start];
    // The build has already moved the drop in place, so the streak is compared with the stored
    // position and not with 500 and 300.
    const Flake& moved = p.big[0];
    const float size = 26 + 16;
    const float L = 3 * size;
    EXPECT_FLOAT_EQ(s.h, L);
    EXPECT_FLOAT_EQ(s.w, 0.14f * size);
    EXPECT_FLOAT_EQ(s.rot, 0.12f);
    EXPECT_FLOAT_EQ(s.alpha, std::min(1.25f * 0.62f, 1.0f));
    // The lower end of the tilted streak lies on the drop.
    EXPECT_NEAR(s.cx - L / 2 * std::sin(0.12f), moved.x, 1e-3);
    EXPECT_NEAR(s.cy + L / 2 * std::cos(0.12f), moved.y, 1e-3);
}

TEST(FrameBuilder, NoFallsDrawNoFlakesButGlintsAndLights) {
    Particles p;
    p.initFlakes(kField, FallKind::none, 1.8f, true);
    p.makeBokeh(kField);
    FrameBuilder builder;
    builder.build(p, motionOf(FallKind::none), {});
    EXPECT_EQ(builder.instances().span(Group::small).count, 0u);
    EXPECT_EQ(builder.instances().span(Group::big).count, 0u);
    EXPECT_EQ(builder.instances().span(Group::bokeh).count, 10u);
    // Sparks: glints at their flicker peak.
    FrameBuilder later;
    std::size_t sparks = 0;
    // Glints flicker, so a single moment may show none; the count is summed over 16 moments in
    // four seconds.
    for (float t = 0; t < 4; t += 0.25f) {
        later.build(p, motionOf(FallKind::none, 1.8f, t), {});
        sparks += later.instances().span(Group::spark).count;
    }
    EXPECT_GT(sparks, 0u);
}

TEST(FrameBuilder, TheDriftFillsTheWidthAndHangsBelowTheBottom) {
    Particles p;
    FrameBuilder builder;
    builder.build(p, motionOf(FallKind::snow), {true, {2880, 700}, {}});
    ASSERT_EQ(builder.instances().span(Group::fg).count, 1u);
    const Inst& fg = builder.instances().items()[0];
    // The picture is 2880 wide and is halved to fit 1440, which makes it 350 tall; its lower edge
    // lies 120 * 0.5 = 60 below the bottom, at 960.
    const float k = 1440.0f / 2880, h = 700 * k;
    EXPECT_FLOAT_EQ(fg.w, 1440);
    EXPECT_FLOAT_EQ(fg.h, h);
    EXPECT_FLOAT_EQ(fg.cy + h / 2, 900 + 120 * k);  // its lower edge
}

}  // namespace
}  // namespace nivora
