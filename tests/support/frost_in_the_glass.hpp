#pragma once
// A device that draws every frame with the frosted patch drawn by the glass itself, as at full
// resolution: a frost draw over the patch's cover is dropped and the glass before it gets its
// frost mode back. It shows what drawing the patch on its own changes.
#include <map>

#include "platform/gpu_frame.hpp"
#include "platform/gpu_relay.hpp"
#include "render/globe_shaders.hpp"

namespace nivora::test {

class FrostInTheGlass : public GpuRelay {
  public:
    using GpuRelay::GpuRelay;
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        FramePlan whole = plan;
        for (std::size_t p = 0; p < plan.passCount; ++p) {
            Pass& pass = whole.passes[p];
            if (pass.drawCount != 2 || descs_[pass.draws[1].pipeline].fragment != "frost_fs")
                continue;
            ++patches_;
            pass.drawCount = 1;
            pass.draws[0].pipeline = withFrost(pass.draws[0].pipeline);
        }
        inner_.submit(whole, std::move(done));
    }
    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override {
        auto made = inner_.makePipeline(desc);
        if (made) descs_[*made] = desc;
        return made;
    }
    // Frames whose patch was put back into the glass.
    int patches() const { return patches_; }

  private:
    PipelineId withFrost(PipelineId glass) {
        auto [it, added] = frosted_.try_emplace(glass, PipelineId::none);
        if (added) {
            PipelineDesc desc = descs_[glass];
            desc.samplers = fragmentSamplers(desc.fragment);  // the patch reads mipmaps
            for (Define& define : desc.defines)
                if (define.name == "NV_GLASS_FROST") define.value = "true";
            it->second = makePipeline(desc).value_or(PipelineId::none);
        }
        return it->second;
    }

    std::map<PipelineId, PipelineDesc> descs_;
    std::map<PipelineId, PipelineId> frosted_;
    int patches_ = 0;
};

}  // namespace nivora::test
