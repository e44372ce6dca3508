#include "render/icon_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nivora {
namespace {

// The rectangle the wallpaper window makes for an icon of size 64 centred at (x, y).
Rect iconAt(double x, double y, double s = 64) {
    return {x - 20 - s / 2, y - s / 2 - 2, s + 40, s + 36};
}

TEST(IconSignature, ChangesOnlyWhenAnIconMovesAboutEightPoints) {
    const std::string before = iconSignature({iconAt(100, 100), iconAt(300, 100)});
    EXPECT_EQ(before, "6,8;31,8");  // lefts 48 and 248, tops 66, over 8
    EXPECT_EQ(iconSignature({iconAt(103, 101), iconAt(300, 100)}), before);
    EXPECT_NE(iconSignature({iconAt(108, 100), iconAt(300, 100)}), before);
    EXPECT_NE(iconSignature({iconAt(100, 100)}), before);
    // Towards zero on both steps: -7.9 cuts to -7, and -7 / 8 to 0.
    EXPECT_EQ(iconSignature({{-7.9, -15.5, 0, 0}}), "0,-1");
}

// The cover holds every cell the filter may read a marked cell from (the marked cell and the
// cells around it), its rectangles do not overlap, and a column of icons leaves most of the
// screen out.
TEST(MaskCover, HoldsTheMaskAndItsFilterReachOnce) {
    struct Case {
        const char* name;
        double W, H;
        std::vector<Rect> icons;
        double mostOfScreen;  // the largest share of the screen the cover may take
    };
    std::vector<Rect> column, scattered;
    for (double y = 60; y < 600; y += 110) column.push_back(iconAt(60, y));
    for (double y = 60; y < 900; y += 200) scattered.push_back(iconAt(60 + 1.5 * y, y));
    const Case cases[] = {{"column", 1440, 900, column, 0.15},
                          {"scattered", 1440, 900, scattered, 0.5},
                          {"uneven grid", 1366, 767, column, 0.15},
                          {"no icons", 1440, 900, {}, 0}};
    for (const Case& c : cases) {
        const IconMask mask = IconMaskBuilder().build(c.W, c.H, c.icons);
        const std::vector<Rect> cover = maskCover(mask, c.W, c.H);
        const double across = c.W / mask.width, down = c.H / mask.height;
        auto covered = [&](double x, double y) {
            return std::count_if(cover.begin(), cover.end(), [&](const Rect& r) {
                return r.contains({x, y});
            });
        };
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (!mask.bytes[std::size_t(y) * mask.width + x]) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const double px = (x + dx + 0.5) * across, py = (y + dy + 0.5) * down;
                        if (px < 0 || py < 0 || px >= c.W || py >= c.H) continue;
                        ASSERT_EQ(covered(px, py), 1)
                            << c.name << " at cell " << x + dx << ", " << y + dy;
                    }
            }
        }
        double area = 0;
        for (const Rect& r : cover) {
            area += r.width * r.height;
            for (const Rect& o : cover) {
                if (&o == &r) continue;
                EXPECT_FALSE(r.intersects(o)) << c.name << ": two rectangles overlap";
            }
        }
        EXPECT_LE(area, c.mostOfScreen * c.W * c.H) << c.name;
    }
}

TEST(IconMask, TheGridHasOneCellPerFourPoints) {
    const IconMask mask = IconMaskBuilder().build(2560, 1439, {iconAt(100, 100)});
    EXPECT_EQ(mask.width, 640);
    EXPECT_EQ(mask.height, 360);
    EXPECT_EQ(mask.bytes.size(), 640u * 360u);
}

TEST(IconMask, ASingleMarkedCornerCellBlursIntoItsNeighbours) {
    // An 8 x 8-point screen has 2 x 2 cells; this rectangle marks only the cell at the top left.
    // One moving average over two cells maps (1, 0) to (5/9, 4/9); three give (365/729,
    // 364/729) along each axis. Their products, thresholded: 255 * (v - 0.22) / 0.4, truncated.
    const IconMask mask = IconMaskBuilder().build(8, 8, {{-30, -30, 16, 14}});
    ASSERT_EQ(mask.width, 2);
    ASSERT_EQ(mask.height, 2);
    EXPECT_EQ(mask.bytes, (std::vector<std::uint8_t>{19, 19, 19, 18}));
}

// The blur as a plain moving average, across then down, three times, each pass divided by 9.
std::vector<double> blurByDefinition(std::vector<double> g, int w, int h) {
    auto pass = [&](bool across) {
        std::vector<double> out(g.size());
        const int n = across ? w : h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -4; k <= 4; ++k) {
                    const int i = std::clamp((across ? x : y) + k, 0, n - 1);
                    sum += across ? g[y * w + i] : g[i * w + x];
                }
                out[y * w + x] = sum / 9;
            }
        }
        g = out;
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return g;
}

TEST(IconMask, MatchesTheMovingAverageOnAnUnevenGrid) {
    // 11 x 6 cells with an L of marks near one corner.
    // The first marks cell column 0 from top to bottom, the second cells 0..6 of row 0.
    const std::vector<Rect> icons = {{-20, -20, 6, 120}, {-20, -20, 30, 4}};
    const IconMask mask = IconMaskBuilder().build(44, 24, icons);
    ASSERT_EQ(mask.width, 11);
    ASSERT_EQ(mask.height, 6);
    std::vector<double> marks(66, 0);
    for (int y = 0; y < 6; ++y) marks[y * 11] = 1;
    for (int x = 0; x <= 6; ++x) marks[x] = 1;
    const auto blurred = blurByDefinition(marks, 11, 6);
    for (int i = 0; i < 66; ++i) {
        const double b = std::clamp((blurred[i] - 0.22) / 0.4, 0.0, 1.0);
        EXPECT_NEAR(mask.bytes[i], std::floor(255 * b), 1) << "cell " << i % 11 << "," << i / 11;
    }
    EXPECT_GT(mask.bytes[0], mask.bytes[10]);
}

TEST(IconMask, CoversTheIconsAndClampsRectanglesOffTheGrid) {
    const IconMask mask =
        IconMaskBuilder().build(400, 400, {iconAt(200, 200), {-1e300, -5, 1e300, -1}});
    auto at = [&](double x, double y) { return mask.bytes[int(y / 4) * mask.width + int(x / 4)]; };
    EXPECT_EQ(at(200, 200), 255);
    EXPECT_EQ(at(390, 390), 0);
    EXPECT_EQ(at(10, 380), 0);
    EXPECT_GT(at(10, 0), 0);  // the band along the top edge
}

TEST(BestSide, PicksTheSideWithFewestIconsPreferringTheMiddleAndTheCurrentSide) {
    const double W = 1440, H = 900;
    auto column = [&](double fx) {
        std::vector<Rect> icons;
        for (double fy : {0.3, 0.5, 0.7}) icons.push_back(iconAt(fx * W, fy * H));
        return icons;
    };
    struct Case {
        float zoomT;
        int current;
        std::vector<Rect> icons;
        int side;
    };
    const Case cases[] = {
        {0, 0, column(0.65), -1},  // scores 0: 2.25, -1: 0, 1: 3
        {0, 0, column(0.3), 1},
        {0, 0, {}, 0},
        {0, 0, column(0.5), 0},  // every band holds them: the middle's -0.75 wins
        {0, 1, column(0.5), 0},  // the middle's -0.5 still beats the current side's -0.25
        {0, 1, {iconAt(0.3 * W, 0.5 * H)}, 1},  // -0.25 beats 0.5 and 1: the side stays
        {0, 0, {iconAt(0.3 * W, 0.5 * H)}, 1},
        {1, 0, column(0.8), -1},                // zoomed in, the left band ends at 0.76
        {1, 0, column(0.9), 0},                 // and the middle one at 0.85
        {1, 0, {iconAt(0.8 * W, 0.1 * H)}, 0},  // above the counted height when zoomed in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bestSide({W, H, c.zoomT, c.current}, c.icons), c.side)
            << "zoom " << c.zoomT << " current " << c.current;
    }
}

}  // namespace
}  // namespace nivora
