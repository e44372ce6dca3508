// The whole renderer drawing real frames on llvmpipe, from small test pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log.hpp"
#include "gl/gl_harness.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_shaders.hpp"
#include "settings/scene_catalogue.hpp"
#include "support/log_records.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora::test {
namespace {

constexpr int W = 320, H = 200;
const Pixel sceneColour{20, 40, 90, 255};  // every scene picture of the test assets
const Pixel roomColour{60, 40, 30, 255};
const Pixel standColour{150, 30, 140, 255};

class GlobeOnGl : public ::testing::Test {
  protected:
    GlobeOnGl() {
        writeGlobeAssets(root.path());
        // A stand at its real size, so its reference point lies inside it.
        for (const auto& stand : stands)
            writeWebP(root.path() / standPicture(stand).substr(1), 1560, 590, {150, 30, 140, 255});
    }

    std::unique_ptr<GlobeRenderer> globe(Dict settings, double scale = 1) {
        settings.emplace("fall", "none");  // the pictures alone, no flakes in the way
        const Rect frame{0, 0, W, H};
        GlobeContext context{gpu, clock, clock, root.path(), globeShaderSource};
        return GlobeRenderer::make(context, Screen{frame, frame, scale}, settings)
            .value_or(nullptr);
    }

    DrawablePixels frame(GlobeRenderer& g) {
        clock.advance(0.2);
        g.draw();
        return gpu.readDrawable().value_or(DrawablePixels{});
    }

    TempDir root;
    LogRecords log;
    GlGpu gpu{*EglContext::surfaceless()};
    VirtualClock clock;
};

TEST_F(GlobeOnGl, ZoomedOutTheRoomAndStandShowAroundTheGlobe) {
    auto g = globe({{"zoom", 0.0}, {"avoid", false}});
    ASSERT_TRUE(g);
    g->setIcons({{0, 0, 60, 60}});  // no frosted patch over the room, icons or not
    DrawablePixels out = frame(*g);
    EXPECT_THAT(pixelAt(out, 2, 2), NearColour(roomColour));
    EXPECT_THAT(pixelAt(out, 30, 30), NearColour(roomColour));
    EXPECT_THAT(pixelAt(out, W - 3, 2), NearColour(roomColour));
    EXPECT_THAT(pixelAt(out, W / 2, H * 85 / 100), NearColour(standColour));
}

TEST_F(GlobeOnGl, AMissingStandPictureLetsTheScenePictureStandIn) {
    for (const auto& stand : stands)
        std::filesystem::remove(root.path() / standPicture(stand).substr(1));
    auto g = globe({{"zoom", 0.0}});
    ASSERT_TRUE(g);
    DrawablePixels out = frame(*g);
    EXPECT_THAT(pixelAt(out, W / 2, H * 85 / 100), NearColour(sceneColour));
}

TEST_F(GlobeOnGl, FrostedPatchLiesBehindTheIconsOnlyWhenZoomedIn) {
    // One icon near the top left; the mask covers it and its label.
    const std::vector<Rect> icons = {{20, 20, 104, 100}};
    Dict settings{{"fx", false}, {"avoid", false}};
    auto zoomedIn = globe(settings);
    ASSERT_TRUE(zoomedIn);
    zoomedIn->setIcons(icons);
    DrawablePixels in = frame(*zoomedIn);
    const Pixel behind = pixelAt(in, 70, 70), away = pixelAt(in, 260, 150);
    // Away from the icons the scene shows, give or take a passing light.
    EXPECT_LE(difference(away, sceneColour), 10);
    EXPECT_GT(difference(behind, sceneColour), 20);
    EXPECT_GT(behind[2], away[2] + 20);  // a lighter, bluer frost

    settings["zoom"] = 0.85;
    auto partWay = globe(settings);
    partWay->setIcons(icons);
    DrawablePixels out = frame(*partWay);
    EXPECT_GT(difference(pixelAt(out, 70, 70), behind), 20);
}

TEST_F(GlobeOnGl, FirstFrameIsLoggedWithItsDrawable) {
    struct Case {
        double scale;
        const char* line;
    };
    for (const Case& c : {Case{1, "320x200, pxScale 1.0"}, Case{2, "640x400, pxScale 2.0"},
                          Case{1.5, "480x300, pxScale 1.5"}}) {
        log.clear();
        auto g = globe({}, c.scale);
        ASSERT_TRUE(g);
        frame(*g);
        gpu.finish();
        EXPECT_TRUE(log.carries(LogLevel::info, c.line)) << c.scale;
        EXPECT_GE(log.count(LogLevel::debug), 1) << c.scale;  // frames completed
        EXPECT_EQ(log.count(LogLevel::warning), 0) << c.scale;
    }
}

}  // namespace
}  // namespace nivora::test
