#pragma once
// A frame drawn once on a thread of its own, on a context that shares the device's objects, into
// stand-ins of its targets. A software rasteriser compiles a program's variant for each state it
// first draws with, and keeps it in its shader cache: drawn here first, the device's own frames
// find the variants there instead of compiling them on the thread that presents.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "base/expected.hpp"
#include "platform/linux/egl_context.hpp"
#include "platform/linux/gl_draw.hpp"

namespace nivora {

class GlWarmUp {
  public:
    // A picture of the device's, or (standIn 0 or more) one of the job's stand-ins.
    struct Texture {
        unsigned name = 0;
        int standIn = -1;
    };
    struct Draw {
        GlDraw call;  // uniform and instance offsets into the job's bytes; buffers made here
        std::array<Texture, textureSlots> textures{};
    };
    struct Pass {
        int target = 0;    // a stand-in
        Texture source{};  // copied into the target first, when it names one
        bool clear = false;
        bool mipmaps = false;
        std::vector<Draw> draws;
    };
    struct Job {
        std::vector<TextureDesc> standIns;
        std::vector<Pass> passes;
        std::vector<std::uint8_t> uniforms, instances;
    };
    using MakeContext = std::function<Expected<std::unique_ptr<EglContext>>()>;

    // Starts at once: the thread makes its context, draws the job and lets the context go.
    GlWarmUp(MakeContext makeContext, Job job);
    // Stops after the draw under way and ends the context on the calling thread, which must not
    // be drawing with the shared programs meanwhile (ending a context drops its variants of them).
    ~GlWarmUp();
    GlWarmUp(const GlWarmUp&) = delete;
    GlWarmUp& operator=(const GlWarmUp&) = delete;

    // True once the thread is over: drawn, stopped, or without a context.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Whether the job draws with a program, or a picture, of the device's: neither may go while
    // the thread may still draw.
    bool usesProgram(unsigned program) const;
    bool usesTexture(unsigned texture) const;

  private:
    void run(const MakeContext& makeContext);
    void drawJob();

    Job job_;
    std::unique_ptr<EglContext> context_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace nivora
