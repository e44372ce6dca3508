#include "desktop/drop_rules.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

bool offers(const DropOffer& allowed, DropAction action) {
    switch (action) {
        case DropAction::move:
            return allowed.move;
        case DropAction::copy:
            return allowed.copy;
        case DropAction::link:
            return allowed.link;
    }
    return false;
}

// Whether inner is outer or lies inside it, by their names with "." and ".." resolved.
bool within(const fs::path& inner, const fs::path& outer) {
    const fs::path a = inner.lexically_normal(), b = outer.lexically_normal();
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end() || (std::next(end) == b.end() && end->empty());
}

}  // namespace

std::optional<DropAction> dropActionOf(Modifiers mods, bool sameFileSystem, DropOffer allowed) {
    DropAction wanted = sameFileSystem ? DropAction::move : DropAction::copy;
    if (mods.control && mods.shift)
        wanted = DropAction::link;
    else if (mods.control)
        wanted = DropAction::copy;
    else if (mods.shift)
        wanted = DropAction::move;
    if (offers(allowed, wanted)) return wanted;
    // A key the user pressed is what they asked for; only the default gives way to the offer.
    if (mods.control || mods.shift) return std::nullopt;
    for (DropAction other : {DropAction::copy, DropAction::move})
        if (offers(allowed, other)) return other;
    return std::nullopt;
}

std::optional<std::string> dropRefusal(const fs::path& source, const fs::path& folder,
                                       DropAction action) {
    const std::string name = "“" + source.filename().string() + "”";
    if (action != DropAction::link && within(folder, source))
        return name + " cannot go into itself.";
    if (action == DropAction::move && within(source.parent_path(), folder) &&
        within(folder, source.parent_path()))
        return name + " is in that folder already.";
    return std::nullopt;
}

}  // namespace nivora
