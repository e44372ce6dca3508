#pragma once
// A graphics device that draws nothing: it records what it is asked to make and every frame's
// plan, refuses what a test tells it to, and keeps up to three frames in flight.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu.hpp"
#include "platform/gpu_frame.hpp"
#include "render/globe_records.hpp"

namespace nivora::test {

class RecordingGpu : public Gpu {
  public:
    struct Texture {
        TextureDesc desc;
        std::vector<std::uint8_t> bytes;  // empty for render targets
    };
    struct Frame {
        FramePlan plan;
        std::vector<Inst> instances;  // the plan's instances, copied at submit
    };

    // What the device does.
    std::optional<GpuInfo> device = GpuInfo{"Linux test", "recording device", false, "test"};
    std::optional<std::string> compileError;
    int refusePipeline = 0;            // refuses the n-th pipeline (1-based); 0 refuses none
    std::size_t buffersAvailable = 3;  // live buffers at most
    std::function<bool(const TextureDesc&)> refuseTexture;
    bool drawableAvailable = true;
    bool holdFrames = false;  // frames stay in flight until completeFrames()
    FrameStatus frameStatus;
    bool warmsUp = false;  // takes plans to warm up; warming up until `warming` is cleared
    bool warming = false;

    // What it was asked.
    std::vector<std::string> compiled;
    std::vector<PipelineDesc> pipelineRequests;
    std::map<PipelineId, PipelineDesc> pipelines;
    std::vector<BufferId> buffers;          // live buffers, in the order they were made
    std::map<TextureId, Texture> textures;  // live textures
    std::optional<DrawableSize> drawableSize;
    std::vector<Frame> frames;
    int waits = 0;  // frames begun while three were in flight
    std::size_t maxInFlight = 0;
    std::vector<FramePlan> warmedUp;

    std::optional<GpuInfo> info() const override { return device; }
    void setDrawableSize(DrawableSize size) override { drawableSize = size; }
    Expected<> compile(std::string_view source) override;
    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override;
    Expected<BufferId> makeBuffer(std::size_t bytes) override;
    Expected<TextureId> makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) override;
    void release(PipelineId id) override;
    void release(BufferId id) override;
    void release(TextureId id) override;
    std::optional<DrawableSize> beginFrame() override;
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override;
    bool warmUp(const FramePlan& plan) override {
        if (!warmsUp) return false;
        warmedUp.push_back(plan);
        warming = true;
        return true;
    }
    bool warmingUp() override { return warming; }

    // Finishes the n oldest frames in flight.
    void completeFrames(std::size_t n = 3);
    std::size_t inFlight() const { return pending_.size(); }
    const Texture* texture(TextureId id) const;

  private:
    std::uint32_t next_ = 0;
    std::size_t slotsTaken_ = 0;
    std::deque<std::function<void(const FrameStatus&)>> pending_;
};

}  // namespace nivora::test
