// The frame plan each draw hands to the device.
#include <algorithm>
#include <cmath>

#include "globe_fixture.hpp"

namespace nivora::test {
namespace {

using GlobeFrame = GlobeTest;

// Draws are told apart by the name of their fragment shader, as pipeline ids say nothing by
// themselves. The reference points into gpu, so gpu must outlive it.
const std::string& fragmentOf(const RecordingGpu& gpu, PipelineId id) {
    return gpu.pipelines.at(id).fragment;
}

TEST_F(GlobeFrame, AFirstFrameIsTheBackdropThenThreePassesFrontMainAndGlass) {
    auto globe = make();
    ASSERT_TRUE(globe);
    // Shaking before the first frame fills the burst, so the main pass has the midBurst span that
    // is checked below.
    globe->shake();
    // The timer ticks every 1/30 s, at 0.033 and 0.067, so 0.05 s holds exactly one frame.
    clock.advance(0.05);
    ASSERT_EQ(gpu.frames.size(), 1u);
    const FramePlan& plan = gpu.frames[0].plan;
    const auto t = globe->textures();
    ASSERT_EQ(plan.passCount, 4u);
    EXPECT_TRUE(plan.present);
    EXPECT_EQ(plan.drawable, (DrawableSize{1440, 900}));
    // Nothing has moved since that single frame, so the renderer's current instances must still
    // equal those the device received.
    const auto items = globe->instances().items();
    EXPECT_EQ(gpu.frames[0].instances, std::vector<Inst>(items.begin(), items.end()));

    const Pass& backdrop = plan.passes[0];
    EXPECT_EQ(backdrop.target, t.backdrop);
    EXPECT_FALSE(gpu.texture(t.backdrop)->desc.mipmapped);
    ASSERT_EQ(backdrop.drawCount, 1u);
    EXPECT_EQ(fragmentOf(gpu, backdrop.draws[0].pipeline), "plate_fs");
    EXPECT_EQ(backdrop.draws[0].uniforms.as<PlateU>(), (PlateU{{1440, 900}, {32, 18}, 0, 0}));
    EXPECT_EQ(backdrop.draws[0].textures[0], t.plate);
    // One triangle drawn without instances. The sprite draws below take six vertices for each
    // instance instead.
    EXPECT_EQ(backdrop.draws[0].vertexCount, 3u);
    EXPECT_EQ(backdrop.draws[0].instanceCount, 0u);

    const Pass& front = plan.passes[1];
    EXPECT_EQ(front.target, t.front);
    EXPECT_EQ(front.load, LoadAction::clear);
    EXPECT_TRUE(front.mipmaps);
    // The front picture is half the drawable's width, 1440 / 2 = 720. It needs mipmaps both in the
    // texture's description and in the pass that fills them.
    EXPECT_EQ(gpu.texture(t.front)->desc.width, 720);
    EXPECT_TRUE(gpu.texture(t.front)->desc.mipmapped);
    ASSERT_EQ(front.drawCount, 3u);
    EXPECT_EQ(fragmentOf(gpu, front.draws[0].pipeline), "sprite_fs");
    EXPECT_EQ(front.draws[0].textures[0], t.snowAtlas);
    EXPECT_EQ(front.draws[0].uniforms.as<DrawU>(), (DrawU{{1440, 900}, 8, 4, 1, 0, 0, 0}));
    // The groups share one instance buffer, so a draw finds its own flakes only through the start
    // and count of its span.
    const GroupSpan big = globe->instances().span(Group::big);
    EXPECT_EQ(front.draws[0].instanceStart, big.start);
    EXPECT_EQ(front.draws[0].instanceCount, big.count);
    EXPECT_EQ(front.draws[0].vertexCount, 6u);
    EXPECT_EQ(fragmentOf(gpu, front.draws[1].pipeline), "fg_fs");
    EXPECT_EQ(front.draws[1].uniforms.as<DrawU>().p0, 20);  // the drift's pixel height
    EXPECT_EQ(front.draws[2].textures[0], t.bokeh);

    const Pass& main = plan.passes[2];
    EXPECT_EQ(main.target, t.scene);
    // The main pass starts from the finished backdrop, which is why the backdrop pass has to come
    // before it.
    EXPECT_EQ(main.source, t.backdrop);
    EXPECT_FALSE(main.mipmaps);  // only the frosted patch reads them
    std::vector<std::string> fragments;
    // Only the first drawCount entries of draws belong to the pass; anything after them must not
    // be read.
    for (std::size_t i = 0; i < main.drawCount; ++i) {
        fragments.push_back(fragmentOf(gpu, main.draws[i].pipeline));
    }
    // No splashes without rain, so no ring draw.
    EXPECT_EQ(fragments,
              (std::vector<std::string>{"spark_fs", "sprite_fs", "sprite_fs", "nearcomp_fs"}));
    // The indices 1 and 3 rely on the draw order just compared: a draw added before them shifts
    // both.
    EXPECT_EQ(main.draws[1].instanceStart, globe->instances().span(Group::midBurst).start);
    EXPECT_EQ(main.draws[3].uniforms.as<NearU>(), (NearU{{1440, 900}, 1, 0}));
    // The last draw of the main pass samples the picture the front pass rendered, so front must be
    // complete before main begins.
    EXPECT_EQ(main.draws[3].textures[0], t.front);

    const Pass& glass = plan.passes[3];
    // A target of none stands for the drawable itself; the other three passes render into
    // textures.
    EXPECT_EQ(glass.target, TextureId::none);
    ASSERT_EQ(glass.drawCount, 1u);
    EXPECT_EQ(fragmentOf(gpu, glass.draws[0].pipeline), "glass_fs");
    // The room and the stand, hidden by a globe filling the screen, wait for the first frame.
    EXPECT_EQ(glass.draws[0].textures, (TextureSlots{t.scene, TextureId::none, t.plate, t.plate}));
    const GlassU& g = glass.draws[0].uniforms.as<GlassU>();
    EXPECT_EQ(g.res, (Float2{1440, 900}));
    EXPECT_EQ(g.frostOn, 0);  // no icons
    EXPECT_FLOAT_EQ(g.time, globe->time());

    EXPECT_TRUE(log.carries(LogLevel::info, "drawable 1440x900, pxScale 1.0"));
    EXPECT_EQ(log.count(LogLevel::debug), 1);  // the frame's completion

    // The next tick is at 0.067 s. The texture ids are read again because the room and stand have
    // replaced the plate in their slots by then.
    clock.advance(1.0 / 30);
    const auto after = globe->textures();
    const Draw& next = passInto(gpu.frames.back().plan, TextureId::none).draws[0];
    EXPECT_EQ(next.textures, (TextureSlots{after.scene, TextureId::none, after.room, after.stand}));
    EXPECT_EQ(next.uniforms.as<GlassU>().baseSize, (Float2{78, 30}));  // the stand's size
}

TEST_F(GlobeFrame, FirstFrameLogsAFractionalPixelScaleInShortForm) {
    auto globe = make({}, screenOf(1440, 900, 2));
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    // The scale comes from the drawable's real width and not from the screen's factor of 2: 2400 /
    // 1440 = 1.6666666.
    EXPECT_TRUE(log.carries(LogLevel::info, "drawable 2400x1500, pxScale 1.6666666"));
}

TEST_F(GlobeFrame, TheRingOfThreeBuffersIsUsedInTurnWithThreeFramesInFlight) {
    // Held frames do not complete by themselves, so they pile up until the renderer has to wait
    // for one.
    gpu.holdFrames = true;
    auto globe = make();
    ASSERT_TRUE(globe);
    // Half an interval beyond the sixth tick keeps rounding from adding or losing a frame.
    clock.advance(6.5 / 30);
    ASSERT_EQ(gpu.frames.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Frames 0 and 3 share buffer 0. With at most three frames in flight, frame 0 has
        // completed before frame 3 writes its instances there.
        EXPECT_EQ(gpu.frames[i].plan.instanceBuffer, gpu.buffers[i % 3]) << i;
    }
    EXPECT_EQ(gpu.maxInFlight, 3u);
    EXPECT_EQ(gpu.waits, 3);  // frames 4, 5 and 6 each waited for the oldest
}

TEST_F(GlobeFrame, ManyFramesLogOnlyTheFirstThreeAndLaterFailures) {
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(5.5 / 30);
    // Five frames have succeeded by now and the sixth fails. The limit of three holds for
    // completions only, so this failure must still reach the log.
    gpu.frameStatus = {FrameResult::failed, "GPU hang"};
    clock.advance(1.0 / 30);
    EXPECT_EQ(log.count(LogLevel::debug), 3);  // frames 1 to 3 completed
    EXPECT_EQ(log.count(LogLevel::warning), 1);
    EXPECT_TRUE(log.carries(LogLevel::warning, "GPU hang"));
}

TEST_F(GlobeFrame, WithoutADrawableTheFrameIsSkippedAndLoggedThreeTimes) {
    gpu.drawableAvailable = false;
    auto globe = make();
    ASSERT_TRUE(globe);
    // About fifteen ticks pass, and a skipped frame does not count as drawn.
    clock.advance(0.5);
    EXPECT_TRUE(gpu.frames.empty());
    EXPECT_EQ(globe->frameCount(), 0);
    // A warning a frame, of which the log lets a burst of three through.
    EXPECT_EQ(log.count(LogLevel::warning), 3);
}

TEST_F(GlobeFrame, ARefusedPictureBufferCommitsWithoutDrawing) {
    // This matches render targets of the full drawable width. The front picture, 720 wide, and
    // textures that are only sampled are still created.
    gpu.refuseTexture = [](const TextureDesc& d) { return d.renderTarget && d.width == 1440; };
    auto globe = make();
    ASSERT_TRUE(globe);
    // Ticks at 0.033 and 0.067 s fall within 0.08 s, the third at 0.1 s does not.
    clock.advance(0.08);
    ASSERT_EQ(gpu.frames.size(), 2u);
    // The frame is committed even though it has no passes, because its completion is what gives
    // the in-flight slot back. It is neither presented nor counted.
    EXPECT_EQ(gpu.frames[0].plan.passCount, 0u);
    EXPECT_FALSE(gpu.frames[0].plan.present);
    EXPECT_EQ(globe->frameCount(), 0);
    EXPECT_TRUE(log.carries(LogLevel::warning, "main picture buffer 1440x900"));
    EXPECT_GE(log.count(LogLevel::warning), 2);  // the refusal, then the frame drawn empty
    EXPECT_EQ(gpu.inFlight(), 0u);               // the slot came back
}

TEST_F(GlobeFrame, BothPictureBuffersAreRemadeWhenTheDrawableChangesSize) {
    auto globe = make();
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    const auto before = globe->textures();
    gpu.drawableSize = DrawableSize{1280, 3};
    // No call announces the new size; the next timer frame has to notice it and remake the buffers
    // before drawing.
    clock.advance(0.05);
    const auto after = globe->textures();
    EXPECT_NE(after.scene, before.scene);
    EXPECT_NE(after.front, before.front);
    EXPECT_EQ(gpu.texture(before.scene), nullptr);
    EXPECT_EQ(gpu.texture(after.front)->desc.width, 640);
    // Half of 3 is 1.5, which the lower limit keeps from ending up as a height of 1.
    EXPECT_EQ(gpu.texture(after.front)->desc.height, 2);  // at least 2 pixels
}

TEST_F(GlobeFrame, NoFallsBindNoFallTexture) {
    auto globe = make({{"fall", "none"}});
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    const FramePlan& plan = gpu.frames.back().plan;
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        for (std::size_t d = 0; d < plan.passes[p].drawCount; ++d) {
            const Draw& draw = plan.passes[p].draws[d];
            if (fragmentOf(gpu, draw.pipeline) != "sprite_fs") continue;
            EXPECT_EQ(draw.textures[0], globe->textures().bokeh);  // only the lights
        }
    }
    // With snow this pass has three draws. Without a fall the flake draw is left out altogether,
    // not issued with a count of 0.
    EXPECT_EQ(passInto(plan, globe->textures().front).drawCount, 2u);  // the drift and the lights
}

TEST_F(GlobeFrame, RainUsesTheStreakAndBubblesTheirAtlas) {
    struct Case {
        std::string fall;
        float cols, rows, straight;
    };
    // Both rounds share the device and the clock. The first globe is gone before the second is
    // made, so the last frame belongs to the current one.
    for (const Case& c : {Case{"rain", 1, 1, 0}, Case{"bubbles", 8, 1, 0}}) {
        auto globe = make({{"fall", c.fall}});
        ASSERT_TRUE(globe);
        clock.advance(0.05);
        const Pass& main = passInto(gpu.frames.back().plan, globe->textures().scene);
        const GroupSpan span = globe->instances().span(Group::small);
        // Several draws use the same sprite shader, so the small flakes are found by their span.
        // Requiring a count above 0 keeps an empty span from matching a draw without instances.
        auto it = std::find_if(main.draws.begin(), main.draws.begin() + main.drawCount,
                               [&](const Draw& d) {
                                   return d.instanceCount > 0 && d.instanceStart == span.start &&
                                          d.instanceCount == span.count;
                               });
        ASSERT_NE(it, main.draws.begin() + main.drawCount) << c.fall;
        const Draw& small = *it;
        EXPECT_EQ(small.textures[0],
                  c.fall == "rain" ? globe->textures().rain : globe->textures().fallAtlas);
        const DrawU& u = small.uniforms.as<DrawU>();
        // The bubble atlas is eight cells in one row, while the rain streak is a single picture,
        // hence 1 by 1.
        EXPECT_EQ(std::tie(u.cols, u.rows, u.straight), std::tie(c.cols, c.rows, c.straight));
    }
}

TEST_F(GlobeFrame, ThePictureSlidesWithTheSideOnlyWhenZoomedIn) {
    auto globe = make({{"manual", true}, {"gx", 0.0}});
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    const TextureId backdrop = globe->textures().backdrop;
    EXPECT_FLOAT_EQ(passInto(gpu.frames.back().plan, backdrop).draws[0].uniforms.as<PlateU>().shift,
                    -1.3f * 230);
    globe->apply({{"zoom", 0.0}});
    // Two seconds are eight time constants of the zoom's easing, enough for it to settle at 0.
    clock.advance(2);
    // Redrawn while the zoom eased, then kept.
    const auto redrawn = std::find_if(gpu.frames.rbegin(), gpu.frames.rend(), [&](const auto& f) {
        return f.plan.passes[0].target == backdrop;
    });
    // The search runs from the newest frame backwards, so this is the last frame that redrew the
    // backdrop, with the zoom at its end.
    ASSERT_NE(redrawn, gpu.frames.rend());
    EXPECT_EQ(redrawn->plan.passes[0].draws[0].uniforms.as<PlateU>().shift, 0);
    // Once the shift stops changing, the backdrop pass is dropped and the plan begins with another
    // target.
    EXPECT_NE(gpu.frames.back().plan.passes[0].target, backdrop);
}

}  // namespace
}  // namespace nivora::test
