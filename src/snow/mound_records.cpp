/*
 * Turns mound and icon records into the lists that the page calls take, cutting each number to the
 * precision the page gets, so that MoundOverlay can compare two aged lists and skip a call that
 * would change nothing.
 */
#include "snow/mound_records.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nivora {
namespace {

long long whole(double v) {
    // NaN would pass through the clamp, and casting it to an integer is undefined, so it gives 0;
    // the clamp keeps huge values within long long. -3.7 becomes -3.
    if (!std::isfinite(v)) return 0;
    return static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15)));
}

// The depth as "%.3f" writes it, so the page sees exactly the rounded value.
double depth(double d) {
    char text[64];
    // 0.12345 becomes 0.123. Writing and reading back use the same locale, so its decimal mark
    // does not matter.
    std::snprintf(text, sizeof text, "%.3f", std::isfinite(d) ? d : 0.0);
    return std::strtod(text, nullptr);
}

PageValue box(const MoundRecord& m) {
    const Rect& r = m.box;
    return PageValue{{"id", m.name},
                     {"l", whole(r.x)},
                     {"t", whole(r.y)},
                     {"r", whole(r.right())},
                     {"b", whole(r.bottom())}};
}

}  // namespace

PageValue moundsValue(const std::vector<MoundRecord>& records) {
    PageValue list = PageValue::array();
    for (const MoundRecord& m : records) list.push_back(box(m));
    return list;
}

PageValue agedValue(const std::vector<AgedRecord>& records) {
    PageValue list = PageValue::array();
    for (const AgedRecord& a : records) {
        PageValue item = box(a.mound);
        item["d"] = depth(a.depth);
        list.push_back(std::move(item));
    }
    return list;
}

PageValue boxesValue(const std::vector<MoundRecord>& boxes) {
    PageValue list = PageValue::array();
    for (const MoundRecord& m : boxes)
        list.push_back(PageValue::array(
            {whole(m.box.x), whole(m.box.y), whole(m.box.right()), whole(m.box.bottom())}));
    return list;
}

}  // namespace nivora
