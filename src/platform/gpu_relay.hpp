/*
 * Passes calls, ids and results through unchanged, so the inner device alone decides frame order,
 * failures and the lifetime of its objects.
 */
#pragma once
// A device that hands every call on to another; a relay overrides only what it changes.
#include "platform/gpu.hpp"

namespace nivora {

class GpuRelay : public Gpu {
  public:
    // The inner device is referenced, not owned, and must outlive the relay.
    explicit GpuRelay(Gpu& inner) : inner_(inner) {}

    std::optional<GpuInfo> info() const override { return inner_.info(); }
    void setDrawableSize(DrawableSize size) override { inner_.setDrawableSize(size); }
    Expected<> compile(std::string_view source) override { return inner_.compile(source); }
    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override {
        return inner_.makePipeline(desc);
    }
    Expected<BufferId> makeBuffer(std::size_t bytes) override { return inner_.makeBuffer(bytes); }
    Expected<TextureId> makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) override {
        return inner_.makeTexture(desc, bytes);
    }
    void release(PipelineId id) override { inner_.release(id); }
    void release(BufferId id) override { inner_.release(id); }
    void release(TextureId id) override { inner_.release(id); }
    std::optional<DrawableSize> beginFrame() override { return inner_.beginFrame(); }
    // The callback is handed on untouched, so it may run before this returns or on another thread,
    // as the inner device chooses.
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        inner_.submit(plan, std::move(done));
    }
    // Gpu has default bodies for this and warmingUp; without both overrides the relay would still
    // compile but answer false whatever the inner device does.
    bool warmUp(const FramePlan& plan) override { return inner_.warmUp(plan); }
    bool warmingUp() override { return inner_.warmingUp(); }

  protected:
    Gpu& inner_;
};

}  // namespace nivora
