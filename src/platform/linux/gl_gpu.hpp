#pragma once
// The graphics device on OpenGL 3.3 core: a pipeline is a program with its blend state and
// sampler objects (one per distinct sampler description), a frame in flight is a fence, presenting
// is the window's buffer swap. Offscreen, the drawable is a texture of the size last set, read back
// with readDrawable(). Each device has its own context and makes it current on every call, so one
// per screen can share the main thread.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/drawable_reader.hpp"
#include "platform/gpu.hpp"
#include "platform/gpu_frame.hpp"
#include "platform/linux/egl_context.hpp"
#include "platform/linux/gl_draw.hpp"

namespace nivora {

class GlWarmUp;

class GlGpu : public Gpu, public DrawableReader {
  public:
    explicit GlGpu(std::unique_ptr<EglContext> context);
    ~GlGpu() override;

    std::optional<GpuInfo> info() const override;
    void setDrawableSize(DrawableSize size) override;
    Expected<> compile(std::string_view source) override;
    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override;
    Expected<BufferId> makeBuffer(std::size_t bytes) override;
    Expected<TextureId> makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) override;
    void release(PipelineId id) override;
    void release(BufferId id) override;
    void release(TextureId id) override;
    std::optional<DrawableSize> beginFrame() override;
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override;
    // On a context of its own that shares this one's objects, into stand-ins of the targets.
    bool warmUp(const FramePlan& plan) override;
    bool warmingUp() override;

    // Offscreen only: a window's buffer is gone once swapped.
    std::optional<DrawablePixels> readDrawable() override;
    // Waits for every frame in flight and reports each to its done callback.
    void finish();

    static constexpr std::size_t framesInFlight = 3;

  private:
    struct Pipeline {
        unsigned program = 0;
        int targetFlip = -1;
        Blend blend = Blend::none;
        std::array<unsigned, textureSlots> samplers{};
    };
    struct Buffer {
        unsigned name = 0;
        std::size_t bytes = 0;
    };
    struct Texture {
        unsigned name = 0;
        int width = 0, height = 0;
        bool mipmapped = false;
        PixelFormat format = PixelFormat::bgra8;
        unsigned framebuffer = 0;  // made when a pass first draws into it
    };
    struct Flight {
        void* fence = nullptr;
        BufferId buffer = BufferId::none;
        FrameStatus status;
        std::function<void(const FrameStatus&)> done;
    };
    struct Target {
        unsigned framebuffer = 0;
        int width = 0, height = 0;
        bool rowsUp = false;  // the window's own framebuffer
    };

    unsigned samplerObject(const Sampler& sampler);
    void retireOldest();
    void retireFinished();
    void waitForBuffer(BufferId id);
    bool runPasses(const FramePlan& plan);
    std::optional<Target> target(TextureId id);
    bool copyInto(TextureId source, const Target& into);
    GlDraw call(const Draw& d) const;
    void draw(const Draw& d, const Target& target, std::size_t uniformOffset,
              const Buffer* instances);
    void writeInstances(const FramePlan& plan);
    std::vector<std::size_t> writeUniforms(const FramePlan& plan);
    Expected<Texture> allocate(const TextureDesc& desc, const std::uint8_t* bytes);

    std::unique_ptr<EglContext> context_;
    std::string source_;
    std::uint32_t nextId_ = 1;
    std::map<std::uint32_t, Pipeline> pipelines_;
    std::map<std::uint32_t, Buffer> buffers_;
    std::map<std::uint32_t, Texture> textures_;
    std::map<Sampler, unsigned> samplers_;
    unsigned vertexArray_ = 0;
    unsigned uniformRing_[framesInFlight] = {};
    std::size_t uniformSlot_ = 0;
    int uniformAlignment_ = 256;
    std::size_t uniformStride_ = 256;
    int maxTextureSize_ = 0;
    DrawableSize wanted_;
    Texture drawable_;  // offscreen only
    bool drawn_ = false;
    std::deque<Flight> inFlight_;
    std::unique_ptr<GlWarmUp> warmUp_;
};

}  // namespace nivora
