/*
 * Answers scripts about the desktop from a snapshot of the icons, without asking the layer itself.
 * publish sets the snapshot, run reads it through answerScript, and a move script changes a copy
 * of it and posts the moves to the main loop for the handler. mutex_ guards both the snapshot and
 * the handler, so run may be called from a thread other than the one that publishes.
 */
#include "desktop/layer_scripting.hpp"

#include <cmath>
#include <limits>

namespace nivora {
namespace {

std::int32_t whole(double v) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::int32_t(std::clamp(std::round(v), low, high));
}

Descriptor place(const LayerIcon& icon) {
    return Descriptor::list(
        {Descriptor::integer(whole(icon.centre.x)), Descriptor::integer(whole(icon.centre.y))});
}

Descriptor iconQuery(const LayerState& state) {
    std::vector<Descriptor> places, names;
    // Both lists are filled in one pass, so the name at an index belongs to the place at that
    // index.
    for (const LayerIcon& icon : state.icons) {
        places.push_back(place(icon));
        names.push_back(Descriptor::text(icon.entry.name));
    }
    return Descriptor::list({Descriptor::integer(whole(state.iconSize)),
                             Descriptor::list(std::move(places)),
                             Descriptor::list(std::move(names))});
}

template <class Make>
Descriptor eachSelected(const LayerState& state, Make make) {
    std::vector<Descriptor> out;
    for (const LayerIcon& icon : state.icons)
        if (icon.selected) out.push_back(make(icon));
    return Descriptor::list(std::move(out));
}

const LayerIcon* find(const LayerState& state, const std::string& name) {
    for (const LayerIcon& icon : state.icons)
        if (icon.entry.name == name) return &icon;
    return nullptr;
}

ScriptOutcome refused(int number, std::string message) {
    return {ScriptError{number, std::move(message)}, {}};
}

}  // namespace

ScriptOutcome answerScript(const LayerState& state, const ScriptRequest& request) {
    switch (request.script) {
        case DesktopScript::iconQuery:
            return {std::nullopt, iconQuery(state)};
        case DesktopScript::selectedNames:
            return {std::nullopt, eachSelected(state, [](const LayerIcon& icon) {
                        return Descriptor::text(icon.entry.name);
                    })};
        case DesktopScript::selectedPlaces:
            return {std::nullopt, eachSelected(state, [](const LayerIcon& icon) {
                        return Descriptor::list({Descriptor::text(icon.entry.name),
                                                 Descriptor::integer(whole(icon.centre.x)),
                                                 Descriptor::integer(whole(icon.centre.y))});
                    })};
        case DesktopScript::selectedPaths:
            return {std::nullopt, eachSelected(state, [&](const LayerIcon& icon) {
                        std::string path = (state.folder / icon.entry.name).string();
                        // Folders end in a slash, so a reader can tell them from files without
                        // looking at the disk.
                        return Descriptor::text(icon.entry.folder ? path + "/" : path);
                    })};
        case DesktopScript::position:
            if (const LayerIcon* icon = find(state, request.name))
                return {std::nullopt, place(*icon)};
            // What the desktop says of an item it does not have.
            return refused(-1728, "Can’t get item \"" + request.name + "\" of desktop.");
        case DesktopScript::moveIcons:
            // run handles moves before it gets here; called directly, this answers empty and
            // changes nothing.
            return {};
    }
    return refused(-2741, "Unknown script");
}

void applyMoves(LayerState& state, const std::vector<IconMove>& moves) {
    // Names not in the state are passed over; if a name comes twice in moves, the later place
    // stands.
    for (const IconMove& move : moves)
        for (LayerIcon& icon : state.icons)
            if (icon.entry.name == move.name) icon.centre = {double(move.x), double(move.y)};
}

void LayerScripting::publish(std::shared_ptr<const LayerState> state) {
    std::lock_guard lock(mutex_);
    state_ = std::move(state);
}

void LayerScripting::onMoves(std::function<void(const std::vector<IconMove>&)> handler) {
    std::lock_guard lock(mutex_);
    // Shared, so a call already posted keeps its handler alive when another takes its place.
    moves_ =
        std::make_shared<std::function<void(const std::vector<IconMove>&)>>(std::move(handler));
}

ScriptOutcome LayerScripting::run(const ScriptRequest& request) {
    std::unique_lock lock(mutex_);
    if (!state_) return refused(kScriptNotPermitted, "Nivora's desktop icons are turned off");
    if (request.script != DesktopScript::moveIcons) return answerScript(*state_, request);
    // Later scripts see the icons where they were sent, before the layer has moved them.
    auto next = std::make_shared<LayerState>(*state_);
    // state_ points to const data that its publisher may also hold, so the change is made on a
    // copy.
    applyMoves(*next, request.moves);
    state_ = std::move(next);
    // Takes its own copy of the moves, since request may be gone when the main loop gets to them.
    if (auto handler = moves_) main_.post([handler, moves = request.moves] { (*handler)(moves); });
    return {};
}

}  // namespace nivora
