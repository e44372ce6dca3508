/*
 * Gives the OpenGL tests a device with the globe's pipelines ready, and turns a FramePlan into
 * pixels they can compare. Tests build a plan with the free helpers and pass it to run, which adds
 * the harness's instance buffer, submits the frame and reads it back. Failed GPU calls are
 * recorded as test failures and mostly answered with a none id or an empty picture, so the test
 * carries on to its own checks.
 */
#include "gl/gl_harness.hpp"

#include <gtest/gtest.h>

#include "render/globe_shaders.hpp"

namespace nivora::test {

GlHarness::GlHarness() : gpu_(std::make_unique<GlGpu>(*EglContext::surfaceless())) {
    // Comes before the pipelines, whose entry points are looked up in this source.
    auto compiled = gpu_->compile(globeShaderSource);
    EXPECT_TRUE(compiled) << compiled.error().text;
    const std::pair<const char*, std::pair<const char*, Blend>> table[] = {
        {"plate_fs", {"full_vs", Blend::none}},  {"sprite_fs", {"sprite_vs", Blend::over}},
        {"spark_fs", {"sprite_vs", Blend::add}}, {"ring_fs", {"sprite_vs", Blend::over}},
        {"fg_fs", {"sprite_vs", Blend::over}},   {"nearcomp_fs", {"full_vs", Blend::over}},
        {"glass_fs", {"full_vs", Blend::none}},
    };
    for (const auto& [fragment, how] : table) {
        auto made = gpu_->makePipeline(globePipeline(how.first, fragment, how.second));
        // The message is evaluated only if the check fails, so error() is not called on a pipeline
        // that was made.
        EXPECT_TRUE(made) << fragment << ": " << made.error().text;
        pipelines_[fragment] = made ? *made : PipelineId::none;
    }
    // Room for 16384 instances, which is the limit for a list given to run.
    auto buffer = gpu_->makeBuffer(16384 * sizeof(Inst));
    EXPECT_TRUE(buffer);
    instances_ = buffer ? *buffer : BufferId::none;
}

PipelineId GlHarness::glassFor(const GlassU& record) {
    const GlassModes modes = glassModes(record);
    // One pipeline is kept for each modes index, so records that differ only in other values share
    // it. The entry starts as none and is built just the first time; if that fails it stays none
    // and later calls return it without another try.
    auto [it, made] = glassVariants_.try_emplace(modes.index(), PipelineId::none);
    if (made) {
        PipelineDesc desc = globePipeline("full_vs", "glass_fs", Blend::none);
        desc.defines = glassModeDefines(modes);
        auto variant = gpu_->makePipeline(desc);
        EXPECT_TRUE(variant) << variant.error().text;
        if (variant) it->second = *variant;
    }
    return it->second;
}

// The device is given a bare pointer, so rgba must hold w * h texels of the format: a 2 by 1 rgba8
// picture needs 8 bytes.
TextureId GlHarness::picture(int w, int h, const std::vector<std::uint8_t>& rgba,
                             PixelFormat format) {
    auto made = gpu_->makeTexture({format, w, h, false, false}, rgba.data());
    EXPECT_TRUE(made) << made.error().text;
    return made ? *made : TextureId::none;
}

TextureId GlHarness::renderTarget(int w, int h) {
    auto made = gpu_->makeTexture({PixelFormat::bgra8, w, h, true, true}, nullptr);
    EXPECT_TRUE(made) << made.error().text;
    return made ? *made : TextureId::none;
}

DrawablePixels GlHarness::run(int w, int h, FramePlan plan, const std::vector<Inst>& instances) {
    // Set before beginFrame, so that the frame starts with a drawable of this size.
    gpu_->setDrawableSize({w, h});
    auto size = gpu_->beginFrame();
    EXPECT_TRUE(size);
    plan.drawable = {w, h};
    plan.instanceBuffer = instances_;
    // Only a pointer is stored, so the caller's list has to outlive the submit.
    plan.instances = instances.data();
    plan.instanceCount = instances.size();
    plan.present = true;
    // Starts as failed, so a frame that is never reported fails the check below.
    FrameStatus status{FrameResult::failed, "not reported"};
    gpu_->submit(plan, [&](const FrameStatus& s) { status = s; });
    // The status is checked after this read because submit may return before the frame is
    // reported.
    auto pixels = gpu_->readDrawable();
    EXPECT_EQ(status.result, FrameResult::completed) << status.error;
    return pixels.value_or(DrawablePixels{});
}

Pixel pixelAt(const DrawablePixels& pixels, int x, int y) {
    // Rows follow one another at 4 bytes a pixel: (49, 9) in a picture 50 wide starts at (9 * 50 +
    // 49) * 4 = 1996. The point must lie inside the picture.
    const std::size_t i = (std::size_t(y) * pixels.width + x) * 4;
    return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2], pixels.rgba[i + 3]};
}

Draw fullScreen(PipelineId pipeline, UniformRecord uniforms, TextureSlots textures) {
    Draw d;
    d.pipeline = pipeline;
    d.uniforms = uniforms;
    d.textures = textures;
    return d;
}

// start and count select a run of the instances given to run, and start is counted from the first
// of them.
Draw sprites(PipelineId pipeline, DrawU uniforms, std::uint32_t start, std::uint32_t count,
             TextureId texture) {
    Draw d;
    d.pipeline = pipeline;
    d.uniforms = {drawSlot, uniforms};
    d.textures = {texture};
    d.vertexCount = 6;
    d.instanceStart = start;
    d.instanceCount = count;
    return d;
}

// Returns the plan's own pass, so draws chained with add land in the plan. A target of
// TextureId::none draws to the drawable that run reads back.
Pass& addPass(FramePlan& plan, TextureId target, LoadAction load, bool mipmaps) {
    Pass& pass = plan.addPass();
    pass.target = target;
    pass.load = load;
    pass.mipmaps = mipmaps;
    return pass;
}

}  // namespace nivora::test
