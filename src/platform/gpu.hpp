#pragma once
// The graphics device: programs, buffers and textures made from descriptions, and frames run
// from plans (platform/gpu_frame.hpp). It knows nothing of what is drawn.
//
// Program sources are GLSL 3.30 core without a #version line, holding every function of every
// program. A program runs the named vertex and fragment functions: the device defines NV_VERTEX
// or NV_FRAGMENT for the stage being built and NV_ENTRY as a call of its entry function, so the
// source ends each stage with `void main() { NV_ENTRY }`. Fragment texture slots are the sampler
// uniforms tex0 to tex3. Instances are read as two vec4 attributes at locations 0 and 1. A float
// uniform `targetFlip` gets the target's height when its rows count upwards (a window), else 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.hpp"

namespace nivora {

struct FramePlan;

// Handles the device gives out; `none` is never a made object.
enum class PipelineId : std::uint32_t { none = 0 };
enum class BufferId : std::uint32_t { none = 0 };
enum class TextureId : std::uint32_t { none = 0 };

// "none" writes the colour as it is; "over" is premultiplied-alpha over (one, one-minus-source-
// alpha); "add" is additive (one, one). The same factors apply to colour and alpha.
enum class Blend { none, over, add };

enum class Wrap { clamp, mirror };

// How a program reads a texture slot: always linearly filtered within a level.
struct Sampler {
    bool mipmaps = false;  // blends between mipmap levels; otherwise the base level only
    Wrap wrap = Wrap::clamp;
    bool operator==(const Sampler&) const = default;
    auto operator<=>(const Sampler&) const = default;
};

// A line `#define name value` put in front of both stages: how one source gives variants of a
// program that the compiler can specialise.
struct Define {
    std::string name;
    std::string value;
    bool operator==(const Define&) const = default;
};

// A uniform block of the source and the binding slot its draws' records go to.
struct UniformBlock {
    std::string name;
    unsigned slot = 0;
    bool operator==(const UniformBlock&) const = default;
};

constexpr std::size_t textureSlots = 4;

// Every pipeline writes one 8-bit BGRA (or RGBA) colour attachment.
struct PipelineDesc {
    std::string vertex;    // vertex function name in the compiled source
    std::string fragment;  // fragment function name
    Blend blend = Blend::none;
    std::array<Sampler, textureSlots> samplers{};
    std::vector<UniformBlock> uniformBlocks{};
    std::vector<Define> defines{};
};

enum class PixelFormat {
    rgba8,  // 8-bit normalised, premultiplied pictures; rows from the top
    bgra8,  // 8-bit normalised render targets
    r8,     // one 8-bit normalised channel
};

struct TextureDesc {
    PixelFormat format = PixelFormat::rgba8;
    int width = 0;
    int height = 0;
    bool mipmapped = false;     // a full mipmap chain
    bool renderTarget = false;  // a pass may draw into it; only the device writes it
};

struct GpuInfo {
    std::string system;  // operating system and version
    std::string name;    // the device's own name
    bool lowPower = false;
    std::string family;  // the feature level the device supports
};

struct DrawableSize {
    int width = 0;
    int height = 0;
    bool operator==(const DrawableSize&) const = default;
};

enum class FrameResult { completed, failed };

// The outcome of a committed frame.
struct FrameStatus {
    FrameResult result = FrameResult::completed;
    std::string error;  // empty when the frame completed
};

class Gpu {
  public:
    virtual ~Gpu() = default;

    // Nothing when there is no usable device or command queue.
    virtual std::optional<GpuInfo> info() const = 0;
    // The pixel size of the drawables to come; a frame may still report another size.
    virtual void setDrawableSize(DrawableSize size) = 0;

    // Compiles the program source; the compiler's log when it does not compile.
    virtual Expected<> compile(std::string_view source) = 0;
    // Functions are looked up in the last compiled source. Failures are of kind `gpu`.
    virtual Expected<PipelineId> makePipeline(const PipelineDesc& desc) = 0;
    virtual Expected<BufferId> makeBuffer(std::size_t bytes) = 0;
    // bytes: width x height pixels, rows from the top, no padding; null for render targets.
    virtual Expected<TextureId> makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) = 0;
    virtual void release(PipelineId id) = 0;
    virtual void release(BufferId id) = 0;
    virtual void release(TextureId id) = 0;

    // Waits until fewer than three frames are in flight, then takes the next drawable and a
    // command buffer. Nothing when either is missing; the waiting slot is then given back.
    virtual std::optional<DrawableSize> beginFrame() = 0;
    // Copies the plan's instances into its buffer, runs its passes and, when the plan says so,
    // presents the drawable taken by beginFrame. Every begun frame is submitted exactly once.
    // done is called once the device has finished the frame (maybe on another thread, maybe
    // before submit returns); the frame's slot is free again from then on.
    virtual void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) = 0;
    // Starts drawing the plan once elsewhere, off the calling thread and presenting nothing, so
    // that its frames find ready what a first draw costs (a software rasteriser compiles its
    // programs' variants then). Passes into the drawable are left out. False when the device
    // does not; the plan's frames then simply draw.
    virtual bool warmUp(const FramePlan&) { return false; }
    // True while that drawing is under way: the frames that need it had better wait.
    virtual bool warmingUp() { return false; }
};

}  // namespace nivora
