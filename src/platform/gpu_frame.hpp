#pragma once
// One frame as data for the graphics device: the instance records, then passes into targets,
// each a list of draws with their pipeline, uniform record and textures.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/verify.hpp"
#include "platform/gpu.hpp"

namespace nivora {

// Each instance is this many bytes: two four-float attributes.
constexpr std::size_t instanceBytes = 32;

// The bytes of a draw's uniform record (std140 layout) and the binding slot they go to.
class UniformRecord {
  public:
    static constexpr std::size_t maxBytes = 128;

    UniformRecord() = default;
    template <class Record>
    UniformRecord(unsigned slot, const Record& record)
        : size_(sizeof record), slot_(static_cast<std::uint8_t>(slot)) {
        static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= maxBytes);
        std::memcpy(bytes_.data(), &record, sizeof record);
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    unsigned slot() const { return slot_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    // The record read back as the type it was made from.
    template <class Record>
    Record as() const {
        Record record{};
        std::memcpy(&record, bytes_.data(), std::min(sizeof record, std::size_t{size_}));
        return record;
    }
    bool operator==(const UniformRecord&) const = default;

  private:
    std::array<std::uint8_t, maxBytes> bytes_{};
    std::uint8_t size_ = 0;
    std::uint8_t slot_ = 0;
};

// Fragment texture slots of a draw; none leaves a slot unbound.
using TextureSlots = std::array<TextureId, textureSlots>;

struct Draw {
    PipelineId pipeline = PipelineId::none;
    UniformRecord uniforms;
    TextureSlots textures{};
    std::uint32_t vertexCount = 3;  // 3: one triangle over the target; 6: a quad per instance
    // Instanced draws read instances [instanceStart, instanceStart + instanceCount) of the
    // frame's buffer; an instance count of 0 means a plain draw.
    std::uint32_t instanceStart = 0;
    std::uint32_t instanceCount = 0;
    bool operator==(const Draw&) const = default;
};

enum class LoadAction {
    clear,     // cleared to transparent black first
    dontCare,  // the draws cover every pixel
};

struct Pass {
    static constexpr std::size_t maxDraws = 6;

    TextureId target = TextureId::none;  // none: the drawable taken by beginFrame
    LoadAction load = LoadAction::dontCare;
    // When set, the pass starts with a copy of this picture, of the target's size, instead of the
    // load action.
    TextureId source = TextureId::none;
    std::array<Draw, maxDraws> draws{};
    std::size_t drawCount = 0;
    bool mipmaps = false;  // generate the target's mipmaps after the pass

    // A plan that outgrows its arrays is a fault of the code that plans, caught in every build.
    void add(const Draw& d) {
        VERIFY(drawCount < maxDraws);
        draws[drawCount++] = d;
    }
};

struct FramePlan {
    static constexpr std::size_t maxPasses = 5;

    DrawableSize drawable;
    BufferId instanceBuffer = BufferId::none;  // one of the ring of three
    const void* instances = nullptr;           // copied into instanceBuffer from offset 0
    std::size_t instanceCount = 0;
    std::array<Pass, maxPasses> passes{};
    std::size_t passCount = 0;
    bool present = false;  // false: committed without drawing or presenting

    Pass& addPass() {
        VERIFY(passCount < maxPasses);
        passes[passCount] = Pass{};
        return passes[passCount++];
    }
};

}  // namespace nivora
