// The whole program on the virtual display: after a few seconds the globe covers the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "app/atomic_file.hpp"
#include "app/snapshot.hpp"
#include "gui/program_env.hpp"
#include "render/picture.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

namespace nivora {
namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
    double distance(const Colour& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
};

// Mean colour of RGBA pixels (premultiplied pictures are opaque where it matters here).
Colour meanColour(const std::vector<std::uint8_t>& rgba) {
    Colour sum;
    const std::size_t n = rgba.size() / 4;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        sum.r += rgba[i];
        sum.g += rgba[i + 1];
        sum.b += rgba[i + 2];
    }
    return {sum.r / n, sum.g / n, sum.b / n};
}

double blackShare(const DrawablePixels& shot) {
    std::size_t black = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
        black += shot.rgba[i] < 12 && shot.rgba[i + 1] < 12 && shot.rgba[i + 2] < 12;
    return double(black) / (shot.rgba.size() / 4);
}

TEST(Wallpaper, TheGlobeCoversTheScreenInTheSceneColours) {
    const std::filesystem::path scenes =
        std::filesystem::path(NIVORA_BINARY_DIR) / "web/assets/winterland/scenes";
    auto tokyo = readPicture(scenes / "tokyo.webp");
    auto christmas = readPicture(scenes / "christmas.webp");  // the scene without "--scene"
    ASSERT_TRUE(tokyo && christmas) << "the scene pictures are built with the program";

    test::ProgramHome home;
    test::Process nivora(test::programPath(), {"--skip-welcome", "--scene", "tokyo"}, home.env());
    ASSERT_FALSE(nivora.wait(4)) << nivora.errorOutput();
    auto shot = test::rootScreenshot();
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0);
    ASSERT_TRUE(shot) << "no X display";

    // Kept for a look by eye.
    if (auto png = encodePng(*shot))
        writeFileAtomically(std::filesystem::path(NIVORA_BINARY_DIR) / "gui-wallpaper.png", *png);

    EXPECT_LT(blackShare(*shot), 0.05) << "the screen is mostly black";
    const Colour seen = meanColour(shot->rgba), scene = meanColour(tokyo->rgba);
    EXPECT_LT(seen.distance(scene), seen.distance(meanColour(christmas->rgba)));
    EXPECT_LT(seen.distance(scene), 40) << "screen " << seen.r << "," << seen.g << "," << seen.b
                                        << " scene " << scene.r << "," << scene.g << "," << scene.b;
}

}  // namespace
}  // namespace nivora
