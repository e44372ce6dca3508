/*
 * Keeps the books of a pretend graphics device, so tests can check what was made, released and
 * drawn. The make functions refuse on request or hand out an id from one shared counter, and
 * release drops the id from the live set. Frames pass through a queue: beginFrame takes a slot,
 * submit copies the plan and queues its callback, and completeFrames runs callbacks oldest first
 * and gives the slots back. Between frames the slots taken equal the callbacks queued, which is
 * how an unmatched begin or submit is noticed.
 */
#include "support/recording_gpu.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nivora::test {

Expected<> RecordingGpu::compile(std::string_view source) {
    compiled.emplace_back(source);
    if (compileError) return fail(ErrorKind::gpu, *compileError);
    return {};
}

Expected<PipelineId> RecordingGpu::makePipeline(const PipelineDesc& desc) {
    pipelineRequests.push_back(desc);
    // Refused requests count too: with refusePipeline at 2 the second request fails and the third
    // succeeds.
    if (static_cast<int>(pipelineRequests.size()) == refusePipeline) {
        return fail(ErrorKind::gpu, "function " + desc.fragment + " not found");
    }
    PipelineId id{++next_};
    pipelines[id] = desc;
    return id;
}

Expected<BufferId> RecordingGpu::makeBuffer(std::size_t bytes) {
    // The limit is on live buffers, so releasing one makes room for another.
    if (buffers.size() >= buffersAvailable || bytes == 0)
        return fail(ErrorKind::gpu, "out of memory");
    BufferId id{++next_};
    buffers.push_back(id);
    return id;
}

Expected<TextureId> RecordingGpu::makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) {
    if (refuseTexture && refuseTexture(desc)) return fail(ErrorKind::gpu, "refused");
    TextureId id{++next_};
    Texture t{desc, {}};
    if (bytes) {
        // Rows are taken as tightly packed: 4 by 2 pixels copy 8 bytes for r8 and 32 for any other
        // format.
        const std::size_t pixel = desc.format == PixelFormat::r8 ? 1 : 4;
        t.bytes.assign(bytes, bytes + std::size_t(desc.width) * desc.height * pixel);
    }
    textures[id] = std::move(t);
    return id;
}

void RecordingGpu::release(PipelineId id) {
    EXPECT_TRUE(pipelines.erase(id)) << "released an unknown pipeline";
}

void RecordingGpu::release(BufferId id) {
    auto it = std::find(buffers.begin(), buffers.end(), id);
    EXPECT_NE(it, buffers.end()) << "released an unknown buffer";
    // EXPECT_NE records a failure but carries on, and erasing end() would be undefined.
    if (it != buffers.end()) buffers.erase(it);
}

void RecordingGpu::release(TextureId id) {
    EXPECT_TRUE(textures.erase(id)) << "released an unknown texture";
}

std::optional<DrawableSize> RecordingGpu::beginFrame() {
    EXPECT_EQ(slotsTaken_, pending_.size()) << "a begun frame was not submitted";
    if (pending_.size() == 3) {
        // A real device waits here until its oldest frame is finished.
        ++waits;
        completeFrames(1);
    }
    // No slot is taken without a drawable, so the caller must not submit after an empty result.
    if (!drawableAvailable) return std::nullopt;
    ++slotsTaken_;
    return drawableSize.value_or(DrawableSize{1, 1});
}

void RecordingGpu::submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) {
    EXPECT_EQ(slotsTaken_, pending_.size() + 1) << "submitted a frame that was not begun";
    const Inst* instances = static_cast<const Inst*>(plan.instances);
    Frame frame{plan, std::vector<Inst>(instances, instances + plan.instanceCount)};
    // The caller's instances may be gone once submit returns, so the record keeps only its own
    // copy.
    frame.plan.instances = nullptr;
    frames.push_back(std::move(frame));
    pending_.push_back(std::move(done));
    maxInFlight = std::max(maxInFlight, pending_.size());
    if (!holdFrames) completeFrames(1);
}

void RecordingGpu::completeFrames(std::size_t n) {
    for (; n > 0 && !pending_.empty(); --n) {
        auto done = std::move(pending_.front());
        pending_.pop_front();
        // The callback leaves the queue and its slot is freed before it runs, so it may itself
        // begin a frame.
        --slotsTaken_;
        done(frameStatus);
    }
}

const RecordingGpu::Texture* RecordingGpu::texture(TextureId id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : &it->second;
}

}  // namespace nivora::test
