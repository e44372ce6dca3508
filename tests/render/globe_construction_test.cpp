/*
 * Builds whole globes on a recording GPU and a virtual clock and checks what construction makes at
 * once, what it leaves for the first frame and what it releases. Settings and a screen go in
 * through the fixture's make() or attempt(); the results are read from the globe, the device's
 * recorded requests and live resources, and the log. Nothing is drawn until a test advances the
 * clock, and 0.05 s is just enough for one frame at 24 a second. Tests that look at work put off
 * until drawing therefore have to advance first.
 */
#include <filesystem>

#include "globe_fixture.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora::test {
namespace {

using GlobeConstruction = GlobeTest;

// A screen of 1440 points at scale 2 would be 2880 pixels wide, so its pixel scale drops to 2400 /
// 1440 and the drawable to 2400 by 1500. The particle scale is the width over 1440 held between
// 0.7 and 1.6: 2880 / 1440 = 2 becomes 1.6, and 1024 / 1440 = 0.71 stays. The half-point screen
// shows the lower bound and a drawable of one pixel.
TEST_F(GlobeConstruction, ScreenSizeGivesPixelScaleDrawableAndParticleScale) {
    struct Case {
        double width, height, scale;
        float pxScale;
        DrawableSize drawable;
        float sc;
    };
    const Case cases[] = {
        {2880, 1800, 2, 1, {2880, 1800}, 1.6f},  // 2400 / 2880 is raised to 1
        {1440, 900, 2, 2400.0f / 1440, {2400, 1500}, 1},
        {1024, 768, 1, 1, {1024, 768}, 1024.0f / 1440},
        {0.5, 0.5, 2, 2, {1, 1}, 0.7f},  // no width term below one point
    };
    for (const Case& c : cases) {
        auto globe = make({}, screenOf(c.width, c.height, c.scale));
        ASSERT_TRUE(globe);
        EXPECT_FLOAT_EQ(globe->pxScale(), c.pxScale) << c.width;
        EXPECT_EQ(globe->drawableSize(), c.drawable) << c.width;
        EXPECT_EQ(gpu.drawableSize, c.drawable) << c.width;
        EXPECT_FLOAT_EQ(globe->sc(), c.sc) << c.width;
    }
}

TEST_F(GlobeConstruction, BuildsSixPipelinesInOrderThenTheGlassItDrawsAndARingOfThreeBuffers) {
    auto globe = make();
    ASSERT_TRUE(globe);
    EXPECT_EQ(gpu.compiled, std::vector<std::string>{"shader source"});
    const std::vector<std::tuple<std::string, std::string, Blend>> expected = {
        {"full_vs", "plate_fs", Blend::none},  {"sprite_vs", "sprite_fs", Blend::over},
        {"sprite_vs", "spark_fs", Blend::add}, {"sprite_vs", "ring_fs", Blend::over},
        {"sprite_vs", "fg_fs", Blend::over},   {"full_vs", "nearcomp_fs", Blend::over}};
    // The order matters as well as the set: other tests here refuse a pipeline by its place in
    // this sequence, counted from one.
    ASSERT_EQ(gpu.pipelineRequests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PipelineDesc& d = gpu.pipelineRequests[i];
        EXPECT_EQ(std::tie(d.vertex, d.fragment, d.blend), expected[i]);
    }
    // The glass comes with the first frame, its modes fixed: the one open to every mode is not
    // made while its variants can be.
    clock.advance(0.05);
    ASSERT_EQ(gpu.pipelineRequests.size(), expected.size() + 1);
    EXPECT_EQ(gpu.pipelineRequests.back().fragment, "glass_fs");
    EXPECT_FALSE(gpu.pipelineRequests.back().defines.empty());
    EXPECT_EQ(gpu.buffers.size(), 3u);
    // The device's description at start, then the scene and its size once loaded.
    EXPECT_TRUE(log.carries(LogLevel::info, "Linux test, gpu recording device"));
    EXPECT_TRUE(log.carries(LogLevel::info, "christmas loaded, 32x18"));
    EXPECT_EQ(log.count(LogLevel::error), 0);
    const auto t = globe->textures();
    EXPECT_NE(t.rain, TextureId::none);
    EXPECT_NE(t.bokeh, TextureId::none);
    EXPECT_NE(t.foreground, TextureId::none);
}

TEST_F(GlobeConstruction, ARefusedGlassVariantLeavesTheGlassOpenToEveryModeToDraw) {
    // Construction asks for six pipelines, so the seventh request is the first one made while
    // drawing.
    gpu.refusePipeline = 7;  // the first frame's glass variant
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    // Six from construction, the refused variant, then the general glass at index 7, known by its
    // empty defines.
    ASSERT_EQ(gpu.pipelineRequests.size(), 8u);
    EXPECT_EQ(gpu.pipelineRequests[7].fragment, "glass_fs");
    EXPECT_TRUE(gpu.pipelineRequests[7].defines.empty());
    ASSERT_EQ(gpu.frames.size(), 1u);
    // At full quality the first frame has four passes, the backdrop's among them, and the glass is
    // the last.
    const Pass& glass = gpu.frames[0].plan.passes[3];
    ASSERT_EQ(glass.drawCount, 1u);
    const PipelineDesc& drawn = gpu.pipelines.at(glass.draws[0].pipeline);
    EXPECT_EQ(drawn.fragment, "glass_fs");
    EXPECT_TRUE(drawn.defines.empty());
    // Asked once: later frames draw it without asking the device again.
    clock.advance(0.1);
    EXPECT_EQ(gpu.pipelineRequests.size(), 8u);
}

TEST_F(GlobeConstruction, TheRoomAndTheStandWaitForTheFirstFrameUnlessTheyShow) {
    for (double zoom : {1.0, 0.5}) {
        auto globe = make({{"zoom", zoom}});
        ASSERT_TRUE(globe);
        const bool hidden = zoom == 1.0;
        // An empty name shows that the picture has not been loaded yet. At full zoom neither room
        // nor stand is visible, so loading them is put off; at 0.5 both must be ready before the
        // first frame.
        EXPECT_EQ(globe->roomName(), hidden ? "" : "dusk") << zoom;
        EXPECT_EQ(globe->standName(), hidden ? "" : "walnut") << zoom;
        clock.advance(0.05);
        EXPECT_EQ(globe->roomName(), "dusk") << zoom;
        EXPECT_EQ(globe->standName(), "walnut") << zoom;
    }
}

// Each case breaks one step of construction. The caller must get the right kind of error, the log
// exactly one error line with the same detail, and the device must hold nothing afterwards, so
// whatever was made before the failing step has to be released on the way out.
TEST_F(GlobeConstruction, EachFailureLogsItsLineAndYieldsNoRenderer) {
    const std::string root = this->root().string();
    struct Case {
        std::string name;
        std::function<void(RecordingGpu&, const std::filesystem::path&)> arrange;
        std::string detail;  // what the one error must carry
        ErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"no device", [](RecordingGpu& g, auto&) { g.device.reset(); }, "", ErrorKind::gpu},
        {"compile", [](RecordingGpu& g, auto&) { g.compileError = "0:12: syntax error"; },
         "0:12: syntax error", ErrorKind::gpu},
        {"third pipeline", [](RecordingGpu& g, auto&) { g.refusePipeline = 3; },
         "sprite_vs/spark_fs failed: function spark_fs not found", ErrorKind::gpu},
        {"buffers", [](RecordingGpu& g, auto&) { g.buffersAvailable = 2; }, "buffers",
         ErrorKind::gpu},
        {"snow atlas",
         [](RecordingGpu&, auto& r) {
             std::filesystem::remove(r / "assets/winterland/fx/particles.webp");
         },
         "particles.webp from " + root, ErrorKind::decode},
        {"scene",
         [](RecordingGpu&, auto& r) {
             // The first character is dropped because joining a path that starts with a slash
             // would discard the root in front of it.
             std::filesystem::remove(r / scenePicture("paris").substr(1));
         },
         "paris from " + root, ErrorKind::decode},
        {"refused scene",
         [](RecordingGpu& g, auto&) {
             // The scene picture is 32 pixels wide, so this refuses it by its width. The file
             // itself still decodes, which is why the error is of the gpu kind here and of the
             // decode kind when the file is gone.
             g.refuseTexture = [](const TextureDesc& d) { return d.width == 32; };
         },
         "paris from " + root, ErrorKind::gpu},
    };
    for (const Case& c : cases) {
        RecordingGpu fresh;
        // Assigning over the fixture's device clears the last case's faults and records while
        // everything that refers to it keeps the same object.
        gpu = std::move(fresh);
        // Some cases delete files under the shared root, so the assets are written again before
        // each one.
        writeGlobeAssets(this->root());
        c.arrange(gpu, this->root());
        // The log is kept through all cases, so only the increase in errors belongs to this one.
        const long errorsBefore = log.count(LogLevel::error);
        auto made = attempt({{"scene", "paris"}});
        ASSERT_FALSE(made) << c.name;
        EXPECT_EQ(made.error().kind, c.kind) << c.name;
        EXPECT_NE(made.error().text.find(c.detail), std::string::npos) << c.name;
        EXPECT_EQ(log.count(LogLevel::error), errorsBefore + 1) << c.name;
        EXPECT_TRUE(log.carries(LogLevel::error, c.detail)) << c.name;
        EXPECT_TRUE(gpu.pipelines.empty()) << c.name << ": pipelines left behind";
        EXPECT_TRUE(gpu.textures.empty()) << c.name << ": textures left behind";
        EXPECT_TRUE(gpu.buffers.empty()) << c.name << ": buffers left behind";
    }
    // The error names just the scene; the warnings carry the particulars, the path of the picture
    // and its size.
    EXPECT_TRUE(log.carries(LogLevel::warning, "scenes/paris.webp"));
    EXPECT_TRUE(log.carries(LogLevel::warning, "32x18"));
}

TEST_F(GlobeConstruction, AnUnknownSceneShowsChristmasAndIsIgnoredLater) {
    auto globe = make({{"scene", "atlantis"}});
    ASSERT_TRUE(globe);
    EXPECT_EQ(globe->scene(), "christmas");
    globe->apply({{"scene", "atlantis2"}});
    // A second of frames gives a scene change time to happen, so an unchanged name means that the
    // request was ignored and is not merely waiting.
    clock.advance(1);
    EXPECT_EQ(globe->scene(), "christmas");
}

TEST_F(GlobeConstruction, AMissingForegroundIsNoErrorAndDrawsNoDrift) {
    std::filesystem::remove(root() / "assets/winterland/snowglobe/foreground.webp");
    auto globe = make();
    ASSERT_TRUE(globe);
    EXPECT_EQ(globe->textures().foreground, TextureId::none);
    clock.advance(0.1);
    // The missing picture must reach the frame builder as well: without a texture there may be no
    // drift instance to draw.
    EXPECT_EQ(globe->instances().span(Group::fg).count, 0u);
}

TEST_F(GlobeConstruction, ScenesUnderWaterHaveNoGlints) {
    for (const char* scene : {"ocean", "ruins", "kelp", "christmas", "paris"}) {
        auto globe = make({{"scene", scene}});
        ASSERT_TRUE(globe);
        // The names are turned into strings because comparing two char pointers would compare
        // addresses and not text.
        const bool water = std::string(scene) == "ocean" || std::string(scene) == "ruins" ||
                           std::string(scene) == "kelp";
        EXPECT_EQ(globe->particles().glit.empty(), water) << scene;
    }
}

TEST_F(GlobeConstruction, FallKindsComeFromTheSceneOrTheSetting) {
    struct Case {
        Dict settings;
        std::string kind;
        float dir;
        bool atlas;
    };
    // The scene brings its own kind, and the fall setting overrides it: cherry gives petals, but
    // rain when asked. Bubbles rise, hence the direction of -1. Only bubbles, petals and leaves
    // need the extra atlas; snow, rain and none leave its id at none.
    const std::vector<Case> cases = {
        {{}, "snow", 1, false},
        {{{"scene", "ocean"}}, "bubbles", -1, true},
        {{{"scene", "cherry"}}, "petals", 1, true},
        {{{"scene", "cherry"}, {"fall", "rain"}}, "rain", 1, false},
        {{{"fall", "leaves"}}, "leaves", 1, true},
        {{{"fall", "none"}}, "none", 1, false},
    };
    for (const Case& c : cases) {
        auto globe = make(c.settings);
        ASSERT_TRUE(globe);
        EXPECT_EQ(globe->fallKind(), c.kind);
        EXPECT_EQ(globe->fallDir(), c.dir);
        const TextureId atlas = globe->textures().fallAtlas;
        EXPECT_EQ(atlas != TextureId::none, c.atlas) << c.kind;
        if (c.atlas) {
            EXPECT_EQ(gpu.texture(atlas)->desc.width, 1024);
        }
    }
}

TEST_F(GlobeConstruction, ReleasesEverythingWhenItEnds) {
    auto globe = make();
    ASSERT_TRUE(globe);
    // A few frames are drawn first so that what is made only while drawing, such as the glass
    // pipeline, has to be released too.
    clock.advance(0.2);
    globe.reset();
    EXPECT_TRUE(gpu.pipelines.empty());
    EXPECT_TRUE(gpu.buffers.empty());
    EXPECT_TRUE(gpu.textures.empty());
    // The count is taken after the globe is gone; a timer still running would add frames and call
    // into a destroyed object.
    const std::size_t frames = gpu.frames.size();
    clock.advance(1);  // the timer is gone with it
    EXPECT_EQ(gpu.frames.size(), frames);
}

}  // namespace
}  // namespace nivora::test
