#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "decoded_picture.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

const std::string kAtlas = "/assets/winterland/fx/particles.webp";

struct Expected {
    std::string path;
    int width;
    int height;
};

// The gallery's photographs of the looks drawn by pages.
std::vector<std::string> pageLookThumbnails() {
    std::vector<std::string> paths;
    for (const Look& look : looks)
        if (!look.label.empty() && !look.page.empty())
            paths.push_back(lookThumbnail(look.theme, "christmas"));
    return paths;
}

std::vector<Expected> everyPicture() {
    std::vector<Expected> list;
    for (const auto& scene : sceneList) list.push_back({scenePicture(scene.id), 2560, 1440});
    for (const auto& room : rooms) list.push_back({roomPicture(room.id), 2560, 1440});
    for (const auto& stand : stands) list.push_back({standPicture(stand), 1560, 590});
    list.push_back({kAtlas, 1024, 512});
    list.push_back({picturePaths.drift, 2560, 640});
    for (const auto& scene : sceneList) list.push_back({sceneThumbnail(scene.id), 352, 198});
    for (const auto& path : pageLookThumbnails()) list.push_back({path, 352, 198});
    return list;
}

DecodedPicture load(const std::string& path) {
    auto picture = decodePicture(assetFile(path));
    // ADD_FAILURE marks the test failed but lets it go on, so one bad picture does not hide the
    // others. The fatal checks of gtest cannot be used here, as they need a function that returns
    // void.
    if (!picture) ADD_FAILURE() << path << " is missing or does not decode";
    return picture.value_or(DecodedPicture{});
}

TEST(Pictures, EveryPictureDecodesAtItsSize) {
    for (const auto& expected : everyPicture()) {
        SCOPED_TRACE(expected.path);
        DecodedPicture picture = load(expected.path);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
    }
}

TEST(Pictures, ScenesAndRoomsAreOpaque) {
    std::vector<std::string> paths;
    for (const auto& scene : sceneList) paths.push_back(scenePicture(scene.id));
    for (const auto& room : rooms) paths.push_back(roomPicture(room.id));
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        DecodedPicture picture = load(path);
        int lowest = 255;
        // Starts at 3 and steps by 4 to visit just the alpha bytes. An empty picture leaves lowest
        // at 255, but load() has already failed the test for it.
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
            lowest = std::min<int>(lowest, picture.rgba[i]);
        EXPECT_EQ(lowest, 255);
    }
}

// A page photographed before it drew, or by a renderer that failed, is one flat colour.
TEST(Pictures, EachLooksPhotographShowsItsPage) {
    for (const auto& path : pageLookThumbnails()) {
        SCOPED_TRACE(path);
        DecodedPicture picture = load(path);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7)
            colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
        EXPECT_GT(colours.size(), 500u);
    }
}

// Where the drift meets the scene, the scene's own ground must be snow: light and cool.
TEST(Pictures, SnowScenesHaveSnowyGround) {
    for (const auto& [id, info] : sceneTable) {
        // Only scenes with a foreground are held to this rule.
        if (!info.foreground) continue;
        SCOPED_TRACE(id);
        DecodedPicture picture = load(scenePicture(id));
        if (picture.rgba.empty()) continue;
        double red = 0, blue = 0, light = 0;
        int n = 0;
        // Samples the last 60 rows, every second one, over the middle of the width. In a picture
        // 2560 wide the columns run from 563 to just below 1996, every fourth one.
        for (int y = picture.height - 60; y < picture.height; y += 2) {
            for (int x = picture.width * 22 / 100; x < picture.width * 78 / 100; x += 4) {
                const auto* p = picture.at(x, y);
                red += p[0];
                blue += p[2];
                // The Rec. 709 luma weights add up to 1, so the average stays on the 0 to 255
                // scale and 110 can be read as a pixel value.
                light += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
                ++n;
            }
        }
        EXPECT_GT(light / n, 110.0);
        // Cool means that blue is on average at least as strong as red.
        EXPECT_GE(blue / n, red / n);
    }
}

TEST(Pictures, SnowflakeCellsOneToSevenHoldWhiteFlakes) {
    DecodedPicture atlas = load(kAtlas);
    if (atlas.rgba.empty()) return;
    // The atlas is a grid of 8 by 4 square cells: 1024 / 8 and 512 / 4 both give 128. The loops
    // below stay in its top row and leave out cell 0.
    const int cell = atlas.width / 8;
    ASSERT_EQ(atlas.height / 4, cell);
    for (int c = 1; c <= 7; ++c) {
        SCOPED_TRACE(c);
        int covered = 0, peak = 0;
        int dimmest = 255;
        for (int y = 0; y < cell; ++y) {
            for (int x = c * cell; x < (c + 1) * cell; ++x) {
                const auto* p = atlas.at(x, y);
                peak = std::max<int>(peak, p[3]);
                covered += p[3] > 16;
                // Takes in fully transparent pixels too, so their hidden colour has to be near
                // white as well.
                dimmest = std::min<int>({dimmest, p[0], p[1], p[2]});
            }
        }
        EXPECT_GT(peak, 150);
        // At least a fiftieth of the cell must be visible: 128 * 128 / 50 is 327, so 328 pixels
        // with an alpha above 16 pass.
        EXPECT_GT(covered, cell * cell / 50);
        // straight alpha: the colour stays white even where the flake fades out
        EXPECT_GE(dimmest, 250);
        // the flake stays inside its cell, so neighbours never bleed in
        for (int i = 0; i < cell; ++i) {
            EXPECT_LT(atlas.alpha(c * cell + i, 0), 8);
            EXPECT_LT(atlas.alpha(c * cell, i), 8);
        }
    }
}

TEST(Pictures, DriftIsClearAboveAndSolidInTheLowerMiddle) {
    DecodedPicture drift = load(picturePaths.drift);
    if (drift.rgba.empty()) return;
    for (int x = 0; x < drift.width; x += 16) EXPECT_EQ(drift.alpha(x, 100), 0) << x;
    // the part that shows: below row 330, between 38% and 62% of the width
    for (int y = 420; y < drift.height - 120; y += 10) {
        // For a drift of 2560 by 640 this covers columns 972 to just below 1587 in rows 420 to
        // 510.
        for (int x = drift.width * 38 / 100; x < drift.width * 62 / 100; x += 40) {
            EXPECT_EQ(drift.alpha(x, y), 255) << x << "," << y;
        }
    }
}

TEST(Pictures, StandsOpenWhereTheGlassSitsAndCoverItsFoot) {
    for (const auto& stand : stands) {
        SCOPED_TRACE(stand);
        DecodedPicture base = load(standPicture(stand));
        if (base.rgba.empty()) continue;
        // inside the opening (half-axes 395 x 70 about (780, 184)) the glass must show
        for (double a = 0; a < 2 * M_PI; a += 0.2) {
            // r shrinks the ellipse: 0 is its centre, and 0.93 stops short of the rim, about 367
            // pixels to the side and 65 up or down.
            for (double r : {0.0, 0.5, 0.93}) {
                int x = int(780 + 395 * r * std::cos(a));
                int y = int(184 + 70 * r * std::sin(a));
                EXPECT_LT(base.alpha(x, y), 8) << x << "," << y;
            }
        }
        // the front lip below the opening and the body down to the table are solid
        for (int y = 184 + 70 + 12; y < 575; y += 8) EXPECT_EQ(base.alpha(780, y), 255) << y;
        // Row 300 has to be solid from column 400 to 1160, nearly as wide as the opening above it.
        for (int x = 780 - 380; x <= 780 + 380; x += 20) EXPECT_EQ(base.alpha(x, 300), 255) << x;
        // the table contact is near y = 585; the corners above the stand are clear
        EXPECT_EQ(base.alpha(780, 582), 255);
        // Row 589 is the last of a picture 590 high. Just under the contact line the stand must
        // already have faded to less than half, while row 582 above it is still solid.
        EXPECT_LT(base.alpha(780, 589), 128);
        EXPECT_EQ(base.alpha(5, 5), 0);
        EXPECT_EQ(base.alpha(base.width - 5, 5), 0);
    }
}

}  // namespace
}  // namespace nivora
