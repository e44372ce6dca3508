// The frost mask and the globe's side, as the renderer keeps them.
#include <limits>

#include "globe_fixture.hpp"

namespace nivora::test {
namespace {

using GlobePlacement = GlobeTest;

// Icon rectangles of size 64 centred at fractions of a 1440 x 900 screen.
std::vector<Rect> iconsAt(std::vector<std::pair<double, double>> centres) {
    std::vector<Rect> icons;
    for (auto [fx, fy] : centres) {
        const double x = fx * 1440, y = fy * 900;
        // The box is 64 + 40 wide and 64 + 36 high, and reaches 34 above the centre and 66 below.
        // An icon at (0.65, 0.5) has its centre at (936, 450) and gives {884, 416, 104, 100}.
        icons.push_back({x - 52, y - 34, 104, 100});
    }
    return icons;
}

// The two columns pull the globe opposite ways when it is small: icons at 0.65 favour side -1,
// icons at 0.3 side 1.
const auto kColumnAt065 = iconsAt({{0.65, 0.3}, {0.65, 0.5}, {0.65, 0.7}});
const auto kColumnAt030 = iconsAt({{0.3, 0.3}, {0.3, 0.5}, {0.3, 0.7}});

TEST_F(GlobePlacement, ABetterSideIsTakenAfterItHeldForOneAndAHalfSeconds) {
    // Zoom 0 matters, as the bands in which icons count against a side are different when zoomed
    // in.
    auto globe = make({{"zoom", 0.0}});
    ASSERT_TRUE(globe);
    globe->setIcons(kColumnAt065);
    // The candidate is set at once, within setIcons, while the target waits for the clock.
    EXPECT_EQ(globe->pendingSide(), -1);
    clock.advance(1.49);
    EXPECT_EQ(globe->sideTarget(), 0);
    // 1.49 + 0.02 = 1.51 s, so the two checks enclose the 1.5 s limit.
    clock.advance(0.02);
    EXPECT_EQ(globe->sideTarget(), -1);
    EXPECT_EQ(globe->pendingSide(), std::nullopt);
    EXPECT_LT(globe->side(), 0);  // gliding left
    clock.advance(6);
    // The glide must end exactly on -1 and not creep towards it for ever.
    EXPECT_EQ(globe->side(), -1);
}

TEST_F(GlobePlacement, ALayoutFlickeringFasterThanTheConfirmationNeverMovesTheGlobe) {
    auto globe = make({{"zoom", 0.0}});
    ASSERT_TRUE(globe);
    for (int i = 0; i < 10; ++i) {
        // Each call swaps the preferred side between -1 and 1 after one second, so no candidate
        // reaches 1.5 s although ten seconds pass in all. A wait that was not started afresh for a
        // new candidate would move the globe here.
        globe->setIcons(i % 2 == 0 ? kColumnAt065 : kColumnAt030);
        clock.advance(1.0);
    }
    EXPECT_EQ(globe->sideTarget(), 0);
    EXPECT_EQ(globe->side(), 0);
}

TEST_F(GlobePlacement, ManualPlacementOrAvoidOffKeepsTheMiddle) {
    for (const Dict& settings :
         {Dict{{"zoom", 0.0}, {"manual", true}}, Dict{{"zoom", 0.0}, {"avoid", false}}}) {
        auto globe = make(settings);
        ASSERT_TRUE(globe);
        globe->setIcons(kColumnAt065);
        // No candidate at all: the choice is held back before the wait starts, not dropped when it
        // ends.
        EXPECT_EQ(globe->pendingSide(), std::nullopt);
        clock.advance(2);
        EXPECT_EQ(globe->sideTarget(), 0);
    }
}

TEST_F(GlobePlacement, TheMaskIsRebuiltOnlyWhenTheLayoutSignatureChanges) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->setIcons({});
    EXPECT_EQ(globe->textures().mask, TextureId::none);  // no icons, no mask

    auto icons = kColumnAt065;
    globe->setIcons(icons);
    const TextureId first = globe->textures().mask;
    ASSERT_NE(first, TextureId::none);
    const auto* mask = gpu.texture(first);
    EXPECT_EQ(mask->desc.format, PixelFormat::r8);
    // One mask cell covers 4 x 4 points: 1440 / 4 = 360 and 900 / 4 = 225.
    EXPECT_EQ(mask->desc.width, 360);
    EXPECT_EQ(mask->desc.height, 225);

    // The signature cuts each left edge to whole steps of 8 points. The edge moves from 884 to
    // 887, and both give step 110, so the mask stays.
    for (Rect& r : icons) r.x += 3;
    globe->setIcons(icons);
    EXPECT_EQ(globe->textures().mask, first);
    EXPECT_EQ(globe->iconList()[0], icons[0]);  // the list is always taken

    // Another 8 points bring the edge to 895, which is step 111, so a new mask is built and the
    // old one released.
    for (Rect& r : icons) r.x += 8;
    globe->setIcons(icons);
    EXPECT_NE(globe->textures().mask, first);
    EXPECT_EQ(gpu.texture(first), nullptr);
}

TEST_F(GlobePlacement, ARefusedMaskKeepsTheOldOne) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->setIcons(kColumnAt065);
    const TextureId first = globe->textures().mask;
    // Only masks use this format here, so the other textures are still made.
    gpu.refuseTexture = [](const TextureDesc& d) { return d.format == PixelFormat::r8; };
    // This layout has a new signature, so the renderer does try to build a mask. Keeping the old
    // texture when that fails leaves the glass pass something valid to bind.
    globe->setIcons(kColumnAt030);
    EXPECT_EQ(globe->textures().mask, first);
}

TEST_F(GlobePlacement, TheFrostedPatchShowsOnlyWithIconsAMaskAndTheGlobeFillingTheScreen) {
    auto globe = make();
    ASSERT_TRUE(globe);
    globe->setIcons(kColumnAt065);
    clock.advance(0.05);
    // Refers into the recorded frame, so it is used up before the clock moves on; the next frame
    // is looked up afresh.
    const Draw& glass = passInto(gpu.frames.back().plan, TextureId::none).draws[0];
    EXPECT_EQ(glass.uniforms.as<GlassU>().frostOn, 1);
    EXPECT_EQ(glass.textures[1], globe->textures().mask);

    // Icons and mask are still there, so this shows that the fog setting alone turns the patch
    // off.
    globe->apply({{"fog", false}});
    clock.advance(0.05);
    EXPECT_EQ(
        passInto(gpu.frames.back().plan, TextureId::none).draws[0].uniforms.as<GlassU>().frostOn,
        0);
}

TEST_F(GlobePlacement, MalformedRectanglesAreSkipped) {
    const double inf = std::numeric_limits<double>::infinity();
    auto globe = make();
    ASSERT_TRUE(globe);
    // Puts a value that is not finite in each of the four fields in turn, then a negative width
    // and a negative height.
    globe->setIcons({{NAN, 0, 10, 10},
                     {0, inf, 10, 10},
                     {0, 0, NAN, 10},
                     {0, 0, 10, -inf},
                     {5, 5, -1, 10},
                     {5, 5, 10, -1}});
    EXPECT_TRUE(globe->iconList().empty());
    EXPECT_EQ(globe->textures().mask, TextureId::none);
    // The good ones among them are kept, in order; an empty box is still an icon.
    globe->setIcons({{1, 2, 3, 4}, {NAN, 0, 10, 10}, {5, 6, 0, 0}});
    EXPECT_EQ(globe->iconList(), (std::vector<Rect>{{1, 2, 3, 4}, {5, 6, 0, 0}}));
    EXPECT_NE(globe->textures().mask, TextureId::none);
}

}  // namespace
}  // namespace nivora::test
