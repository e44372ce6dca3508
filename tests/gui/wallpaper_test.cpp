// The whole program on the virtual display: the globe comes to cover the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "render/picture.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

namespace nivora {
namespace {

// How much two pictures share their colours: the overlap of their colour histograms, 0 to 1.
double paletteOverlap(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    auto histogram = [](const std::vector<std::uint8_t>& rgba) {
        std::vector<double> bins(512);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            bins[(rgba[i] >> 5) * 64 + (rgba[i + 1] >> 5) * 8 + (rgba[i + 2] >> 5)] += 1;
        for (double& bin : bins) bin /= rgba.size() / 4;
        return bins;
    };
    const auto ha = histogram(a), hb = histogram(b);
    double shared = 0;
    for (std::size_t i = 0; i < ha.size(); ++i) shared += std::min(ha[i], hb[i]);
    return shared;
}

double blackShare(const DrawablePixels& shot) {
    std::size_t black = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
        black += shot.rgba[i] < 12 && shot.rgba[i + 1] < 12 && shot.rgba[i + 2] < 12;
    return double(black) / (shot.rgba.size() / 4);
}

// The globe drawn with OpenGL, and the web globe page in its place.
struct Engine {
    std::string name;
    std::vector<std::string> options;
};
void PrintTo(const Engine& engine, std::ostream* out) {
    *out << engine.name;
}

class Wallpaper : public ::testing::TestWithParam<Engine> {};

TEST_P(Wallpaper, TheGlobeCoversTheScreenInTheSceneColours) {
    const std::filesystem::path scenes =
        std::filesystem::path(NIVORA_BINARY_DIR) / "web/assets/winterland/scenes";
    auto tokyo = readPicture(scenes / "tokyo.webp");
    auto christmas = readPicture(scenes / "christmas.webp");  // the scene without "--scene"
    ASSERT_TRUE(tokyo && christmas) << "the scene pictures are built with the program";

    test::ProgramHome home;
    std::vector<std::string> args{"--skip-welcome", "--scene", "tokyo"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    test::Process nivora(test::programPath(), args, home.env());
    // The first frame can take many seconds on a loaded machine with software rendering.
    std::optional<DrawablePixels> shot;
    test::waitUntil(
        [&] {
            shot = test::rootScreenshot();
            return !shot || nivora.wait(0) ||
                   (blackShare(*shot) < 0.05 && paletteOverlap(shot->rgba, tokyo->rgba) > 0.5);
        },
        90);
    ASSERT_FALSE(nivora.wait(0)) << nivora.errorOutput();
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0);
    ASSERT_TRUE(shot) << "no X display";

    // Kept for a look by eye.
    if (auto png = encodePng(*shot))
        static_cast<void>(writeFileAtomically(std::filesystem::path(NIVORA_BINARY_DIR) /
                                                  ("gui-wallpaper-" + GetParam().name + ".png"),
                                              *png));

    EXPECT_LT(blackShare(*shot), 0.05) << "the screen is mostly black";
    const double asTokyo = paletteOverlap(shot->rgba, tokyo->rgba);
    const double asChristmas = paletteOverlap(shot->rgba, christmas->rgba);
    EXPECT_GT(asTokyo, 0.5) << "the screen shares little of the scene's colours";
    EXPECT_GT(asTokyo, asChristmas) << "the screen looks more like the default scene";
}

INSTANTIATE_TEST_SUITE_P(Engines, Wallpaper,
                         ::testing::Values(Engine{"gl", {}}, Engine{"web", {"--web-engine"}}),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace nivora
