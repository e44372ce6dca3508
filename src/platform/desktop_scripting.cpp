/*
 * Builds and reads script answers held in one variant, whose active alternative is the answer's
 * kind. The readers give 0, null or nothing when the kind does not fit, so a caller can probe an
 * answer of unexpected shape without an exception.
 */
#include "platform/desktop_scripting.hpp"

#include <charconv>

namespace nivora {

Descriptor Descriptor::integer(std::int32_t value) {
    Descriptor d;
    d.value_ = value;
    return d;
}

Descriptor Descriptor::text(std::string value) {
    Descriptor d;
    d.value_ = std::move(value);
    return d;
}

Descriptor Descriptor::list(std::vector<Descriptor> items) {
    Descriptor d;
    d.value_ = std::move(items);
    return d;
}

// The variant's index is cast directly, so Kind must list its values in the order of the variant's
// alternatives: index 2 is both std::string and text.
Descriptor::Kind Descriptor::kind() const {
    return Kind(value_.index());
}

std::size_t Descriptor::numberOfItems() const {
    auto items = std::get_if<std::vector<Descriptor>>(&value_);
    return items ? items->size() : 0;
}

const Descriptor* Descriptor::item(std::size_t k) const {
    auto items = std::get_if<std::vector<Descriptor>>(&value_);
    // Testing k below 1 first keeps k - 1 from wrapping around; with three items, 0 and 4 both
    // give null.
    if (!items || k < 1 || k > items->size()) return nullptr;
    const Descriptor& d = (*items)[k - 1];
    return d.kind() == Kind::missing ? nullptr : &d;
}

std::int32_t Descriptor::int32Value() const {
    if (auto n = std::get_if<std::int32_t>(&value_)) return *n;
    if (auto s = std::get_if<std::string>(&value_)) {
        std::int32_t n = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
        // Parsing must reach the end of the text: "12" gives 12, while "12px" or a number too
        // large for 32 bits falls through to 0.
        if (ec == std::errc() && end == s->data() + s->size()) return n;
    }
    return 0;
}

std::optional<std::string> Descriptor::stringValue() const {
    if (auto s = std::get_if<std::string>(&value_)) return *s;
    if (auto n = std::get_if<std::int32_t>(&value_)) return std::to_string(*n);
    return std::nullopt;
}

std::string ScriptError::description() const {
    return message + " (" + std::to_string(number) + ")";
}

}  // namespace nivora
