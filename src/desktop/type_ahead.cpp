#include "desktop/type_ahead.hpp"

#include <cctype>

namespace nivora {
namespace {

constexpr double pauseSeconds = 1.0;

bool begins(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// Every character of the text the same one: "sss".
bool oneLetterRepeated(std::string_view text) {
    return text.size() > 1 && text.find_first_not_of(text.front()) == std::string_view::npos;
}

}  // namespace

std::optional<std::size_t> TypeAhead::type(std::string_view text, double now,
                                           const std::vector<std::string>& names,
                                           std::optional<std::size_t> current) {
    if (now - last_ > pauseSeconds) prefix_.clear();
    last_ = now;
    prefix_ += text;
    if (names.empty() || prefix_.empty()) return std::nullopt;
    // The same letter again steps to the next name it begins; another prefix starts from the
    // current name, so a longer prefix keeps it while it still fits.
    const bool stepping = oneLetterRepeated(prefix_);
    const std::string_view wanted =
        stepping ? std::string_view(prefix_).substr(0, 1) : std::string_view(prefix_);
    const std::size_t start = current ? (*current + (stepping ? 1 : 0)) % names.size() : 0;
    for (std::size_t step = 0; step < names.size(); ++step) {
        const std::size_t index = (start + step) % names.size();
        if (begins(names[index], wanted)) return index;
    }
    return std::nullopt;
}

}  // namespace nivora
