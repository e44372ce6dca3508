#pragma once
// Real OpenGL on Mesa's surfaceless platform: the globe's programs compiled, pictures made from
// byte lists, one frame plan run and its drawable read back.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu_frame.hpp"
#include "platform/linux/gl_gpu.hpp"
#include "render/globe_records.hpp"

namespace nivora::test {

using Pixel = std::array<int, 4>;

// A picture of w x h pixels, top row first, coloured by f(x, y).
template <class F>
std::vector<std::uint8_t> paint(int w, int h, F f) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c : f(x, y)) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

class GlHarness {
  public:
    GlHarness();

    GlGpu& gpu() { return *gpu_; }
    // The pipeline of a fragment function, built as the renderer builds it.
    PipelineId pipeline(const std::string& fragment) const { return pipelines_.at(fragment); }
    // The glass program variant the renderer asks for to draw this record.
    PipelineId glassFor(const GlassU& record);
    TextureId picture(int w, int h, const std::vector<std::uint8_t>& rgba,
                      PixelFormat format = PixelFormat::rgba8);
    TextureId renderTarget(int w, int h);  // with a full mipmap chain

    // Runs the plan on a drawable of w x h pixels with these instances and reads it back.
    DrawablePixels run(int w, int h, FramePlan plan, const std::vector<Inst>& instances = {});

  private:
    std::unique_ptr<GlGpu> gpu_;
    std::map<std::string, PipelineId> pipelines_;
    std::map<int, PipelineId> glassVariants_;
    BufferId instances_ = BufferId::none;
};

Pixel pixelAt(const DrawablePixels& pixels, int x, int y);

// The largest difference of one channel.
inline int difference(const Pixel& a, const Pixel& b) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

// Each channel within `tolerance` of the expected colour.
constexpr int tolerance = 3;
MATCHER_P(NearColour, expected, "") {
    for (int c = 0; c < 4; ++c)
        if (std::abs(arg[c] - expected[c]) > tolerance) return false;
    return true;
}

// Draws for the common cases.
Draw fullScreen(PipelineId pipeline, UniformRecord uniforms, TextureSlots textures = {});
// A full-screen draw reading its record at the fragment slot.
template <class Record>
Draw fullScreen(PipelineId pipeline, const Record& record, TextureSlots textures = {}) {
    return fullScreen(pipeline, UniformRecord(fragmentSlot, record), textures);
}
Draw sprites(PipelineId pipeline, DrawU uniforms, std::uint32_t start, std::uint32_t count,
             TextureId texture = TextureId::none);
Pass& addPass(FramePlan& plan, TextureId target, LoadAction load, bool mipmaps = false);

}  // namespace nivora::test
