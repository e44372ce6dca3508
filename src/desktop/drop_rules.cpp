#include "desktop/drop_rules.hpp"

namespace nivora {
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

}  // namespace nivora
