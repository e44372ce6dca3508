#pragma once
// The sprite instances of one frame, in groups drawn in this order. Storage is kept between
// frames; at most `cap` instances are kept, so the groups at the end lose instances first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/globe_records.hpp"

namespace nivora {

// patch: the rectangles a frosted patch drawn on its own covers.
enum class Group : std::size_t { spark, midBurst, ring, small, big, fg, bokeh, patch };
inline constexpr std::size_t groupCount = 8;

struct GroupSpan {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    bool operator==(const GroupSpan&) const = default;
};

class InstanceList {
  public:
    static constexpr std::size_t cap = 16384;

    InstanceList() : items_(cap) {}

    void clear() {
        size_ = 0;
        spans_ = {};
    }
    // Groups are opened in their drawing order; instances go to the group opened last.
    void open(Group g) {
        current_ = static_cast<std::size_t>(g);
        spans_[current_] = {static_cast<std::uint32_t>(size_), 0};
    }
    void add(const Inst& inst) {
        if (size_ >= cap) return;
        items_[size_++] = inst;
        ++spans_[current_].count;
    }

    GroupSpan span(Group g) const { return spans_[static_cast<std::size_t>(g)]; }
    std::span<const Inst> items() const { return {items_.data(), size_}; }

  private:
    std::vector<Inst> items_;  // cap records, made once
    std::size_t size_ = 0;
    std::array<GroupSpan, groupCount> spans_{};
    std::size_t current_ = 0;
};

}  // namespace nivora
