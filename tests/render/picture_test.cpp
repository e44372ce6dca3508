/*
 * Checks how WebP files become premultiplied RGBA bytes and how PictureLoader delivers them. Files
 * are written to a temporary directory and read back, either directly with readPicture or through
 * the loader, whose callbacks wait until the virtual clock runs its pending work.
 */
#include "render/picture.hpp"

#include <gtest/gtest.h>

#include "base/life_guard.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/picture_loader.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora {
namespace {

using test::Rgba;

TEST(RgbaPicture, DecodesWebPPremultipliedWithTheFirstRowOnTop) {
    test::TempDir dir;
    test::writeWebPRows(dir / "p.webp", 3,
                        {{200, 100, 50, 255}, {200, 100, 50, 128}, {0, 0, 0, 0}});
    auto p = readPicture(dir / "p.webp");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 3);
    // 3 * 3 pixels of 4 bytes make 36, so a row takes 12: the half-transparent row starts at byte
    // 12, and byte 27 is the alpha of the last row's first pixel.
    ASSERT_EQ(p->rgba.size(), 36u);
    const std::uint8_t* top = &p->rgba[0];
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[3]}),
              (std::vector<int>{200, 100, 50, 255}));
    const std::uint8_t* half = &p->rgba[12];
    EXPECT_EQ(half[3], 128);
    // Premultiplying gives 200 * 128 / 255 = 100; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(half[0], 200 * 128 / 255, 1);
    EXPECT_NEAR(half[1], 100 * 128 / 255, 1);
    EXPECT_EQ(p->rgba[27], 0);
}

TEST(RgbaPicture, AnythingButAReadableWebPIsNothing) {
    test::TempDir dir;
    EXPECT_FALSE(readPicture(dir / "missing.webp"));
    EXPECT_FALSE(readPicture(dir.write("text.webp", "not a picture")));
    EXPECT_FALSE(readPicture(dir.write("empty.webp", "")));
}

TEST(PictureLoader, HandsPicturesBackOnTheMainLoopWhileTheOwnerLives) {
    test::TempDir dir;
    test::writeWebP(dir / "a.webp", 4, 2, {1, 2, 3, 255});
    VirtualClock clock;
    PictureLoader loader(clock, clock);
    auto owner = std::make_unique<LifeGuard>();
    std::vector<int> widths;
    loader.load(dir / "a.webp", owner->wrap([&](std::optional<RgbaPicture> p) {
        widths.push_back(p ? p->width : -1);
    }));
    // A file that cannot be read still gets its callback, with an empty optional, recorded here as
    // -1.
    loader.load(dir / "none.webp", owner->wrap([&](std::optional<RgbaPicture> p) {
        widths.push_back(p ? p->width : -1);
    }));
    EXPECT_TRUE(widths.empty());
    clock.runPending();
    EXPECT_EQ(widths, (std::vector<int>{4, -1}));

    loader.load(dir / "a.webp",
                owner->wrap([&](std::optional<RgbaPicture>) { widths.push_back(0); }));
    // The owner goes after the load is requested but before its result is delivered, so the
    // wrapped callback must be dropped and nothing is added to widths.
    owner.reset();
    clock.runPending();
    EXPECT_EQ(widths.size(), 2u);
}

}  // namespace
}  // namespace nivora
