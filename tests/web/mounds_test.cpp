// The snow overlay's drawing: mounds over their boxes, digging them open and shut, aged snow
// by depth, and a flight that leaves nothing behind.
#include <gtest/gtest.h>

#include "page_driver.hpp"

namespace nivora::test {

namespace {

// Drives the snow overlay's page in a real web view and judges it by the alpha of the pixels it
// draws. The tests make page calls through a fixture that has already opened the page, let it come
// to rest, then check single points or the share of snowy pixels in a rectangle. Once a test has
// paused the page, it takes its snapshots without waiting for rest.
const char* kIcon =
    "data:image/"
    "png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg"
    "==";

// Share of pixels in a rectangle with any snow on them.
double covered(const Pixels& p, int l, int t, int r, int b) {
    // The right and bottom edges are left out, so 100, 100, 204, 202 is 104 * 102 = 10608 pixels.
    // Pixels::at checks no bounds, so the rectangle must lie inside the snapshot.
    int hits = 0, all = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x, ++all) hits += p.alpha(x, y) > 0;
    // An empty rectangle counts as bare instead of dividing by zero.
    return all ? static_cast<double>(hits) / all : 0;
}

class Mounds : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(page.open("app://local/mounds.html")); }

    Pixels settled() {
        EXPECT_TRUE(page.waitIdle());
        return page.snapshot();
    }

    // Transparent, because alpha tells snow from bare page only where the page has no backdrop.
    PageDriver page{sharedEngine(), true};
};

TEST_F(Mounds, AMoundCoversItsBoxAndADigOpensAndClosesIt) {
    // The raw string hands the backslashes to the page, whose parser turns each pair into a plain
    // quote; the digs below must spell the same id to find this mound.
    page.call(R"(__setMounds([{"id":"Old \"report\".pdf","l":100,"t":100,"r":204,"b":202}]))");
    Pixels buried = settled();
    EXPECT_GT(buried.alpha(152, 150), 200u);
    EXPECT_GT(buried.alpha(152, 190), 200u);
    EXPECT_EQ(buried.alpha(400, 300), 0u);
    EXPECT_EQ(buried.alpha(152, 60), 0u);

    page.call(R"(__dig("Old \"report\".pdf", true))");
    Pixels open = settled();
    EXPECT_LT(open.alpha(152, 150), 40u) << "the icon shows through the opened mound";
    // This inner part is 64 * 70 = 4480 pixels, so fewer than 896 may still hold snow.
    EXPECT_LT(covered(open, 120, 110, 184, 180), 0.2);

    page.call(R"(__dig("Old \"report\".pdf", false))");
    Pixels closed = settled();
    EXPECT_GT(closed.alpha(152, 150), 200u);
}

TEST_F(Mounds, AgedSnowGrowsWithDepthAndDigsAway) {
    // One box per depth, side by side: a dusting, deep, piled above.
    page.call(R"(__setAged([{"id":"a","l":100,"t":100,"r":204,"b":202,"d":0.350},)"
              R"({"id":"b","l":300,"t":100,"r":404,"b":202,"d":1.000},)"
              R"({"id":"c","l":500,"t":100,"r":604,"b":202,"d":1.800}]))");
    Pixels snow = settled();
    double dusting = covered(snow, 100, 100, 204, 202);
    double deep = covered(snow, 300, 100, 404, 202);
    EXPECT_GT(dusting, 0.0);
    EXPECT_LT(dusting, 0.2);
    EXPECT_GT(deep, 0.5);
    EXPECT_EQ(covered(snow, 300, 40, 404, 90), 0.0) << "1.0 stays within the box";
    EXPECT_GT(covered(snow, 500, 80, 604, 100), 0.2) << "more than 1.0 piles above the icon";

    page.call(R"(__digAged("b", true))");
    Pixels dug = settled();
    EXPECT_EQ(covered(dug, 300, 100, 404, 202), 0.0);
    // Both shares count over the same 10608 pixels, so exact equality works: digging b leaves c's
    // count as it was.
    EXPECT_EQ(covered(dug, 500, 100, 604, 202), covered(snow, 500, 100, 604, 202));
    page.call(R"(__digAged("b", false))");
    EXPECT_GT(covered(settled(), 300, 100, 404, 202), 0.5);
}

// Snow of one depth on two files: each drift has its own shape.
TEST_F(Mounds, AgedSnowTakesItsShapeFromTheFile) {
    page.call(R"(__setAged([{"id":"report.pdf","l":100,"t":100,"r":204,"b":202,"d":0.8},)"
              R"({"id":"notes.txt","l":400,"t":100,"r":504,"b":202,"d":0.8}]))");
    Pixels snow = settled();
    int differing = 0;
    // The boxes lie 300 apart, so equal drifts would give 0. The window is 190 * 160 = 30400
    // pixels, of which 600 is about 2 percent.
    for (int y = 60; y < 220; ++y)
        for (int x = 60; x < 250; ++x)
            differing += (snow.alpha(x, y) > 128) != (snow.alpha(x + 300, y) > 128);
    EXPECT_GT(differing, 600) << "two files, one drift";
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

TEST_F(Mounds, AFlightEndsWithNothingDrawn) {
    std::string icon = std::string("src:\"") + kIcon + "\"";
    page.call("__fly({icons:[{name:\"a\",cx:100.0,cy:100.0,size:64.0," + icon +
              "},{name:\"b\",cx:300.0,cy:200.0,size:64.0," + icon +
              "},{name:\"c\",cx:200.0,cy:300.0,size:64.0,src:\"\"}],tx:560.0,ty:60.0,ts:64.0})");
    // Held in mid-air by a pause a few frames in: the icons are on their way.
    long start = page.callbacks();
    ASSERT_TRUE(runUntil([&] { return page.callbacks() >= start + 3; }, 30));
    page.call("__pause(true)");
    // A call does not wait for the page, so without this the snapshot could come before the pause
    // has run.
    page.sync();
    Pixels midway = page.snapshot();
    // Without this, a flight that never drew anything would pass the last check too.
    EXPECT_FALSE(midway.allClear());

    page.call("__pause(false)");
    EXPECT_TRUE(settled().allClear());
}

TEST_F(Mounds, WhilePausedChangesShowAsAStillPicture) {
    page.call("__pause(true)");
    page.call(R"(__setMounds([{"id":"a","l":100,"t":100,"r":204,"b":202}]))");
    ASSERT_TRUE(runUntil([&] { return page.snapshot().alpha(152, 150) > 200u; }, 30))
        << "a mound buried while paused never showed";
    page.call(R"(__dig("a", true))");
    ASSERT_TRUE(runUntil([&] { return page.snapshot().alpha(152, 150) < 40u; }, 30))
        << "a dig while paused never showed";
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

}  // namespace

}  // namespace nivora::test
