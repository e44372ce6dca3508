#include "menu/commands.hpp"

#include "base/log.hpp"
#include "base/translation.hpp"

namespace nivora {
namespace {

const Log log{"commands"};

// The refusal of a parameter of the wrong type, in the user's language.
std::string wrongType(const std::string& name, ParameterType type) {
    switch (type) {
        case ParameterType::none:
            // TRANSLATORS: %s is an action's name as a bus caller writes it, e.g. "scene".
            return printed(_("The action \"%s\" takes no parameter"), name.c_str());
        case ParameterType::text:
            // TRANSLATORS: %s is an action's name as a bus caller writes it, e.g. "scene".
            return printed(_("The action \"%s\" takes a string"), name.c_str());
        case ParameterType::number:
            // TRANSLATORS: %s is an action's name as a bus caller writes it, e.g. "scene".
            return printed(_("The action \"%s\" takes a number"), name.c_str());
        case ParameterType::flag:
            // TRANSLATORS: %s is an action's name as a bus caller writes it, e.g. "scene".
            return printed(_("The action \"%s\" takes a boolean"), name.c_str());
    }
    return "";
}

// A command without a parameter refuses one that is given; the other types refuse an absent one
// before looking into it.
bool fits(ParameterType type, const std::optional<Value>& parameter) {
    switch (type) {
        case ParameterType::none:
            return !parameter;
        case ParameterType::text:
            return parameter && parameter->is<std::string>();
        case ParameterType::number:
            return parameter && parameter->is<double>();
        case ParameterType::flag:
            return parameter && parameter->is<bool>();
    }
    return false;
}

}  // namespace

void Commands::add(std::string name, ParameterType parameter, Run run, Accepts accepts) {
    // Two parts of the program claiming one name is a mistake of ours: the first keeps it, so
    // that the menu and the session bus never run something other than what was declared first.
    const auto [it, added] =
        commands_.try_emplace(name, Command{parameter, std::move(run), accepts, nullptr});
    if (!added) log.error("the action \"" + name + "\" was added twice; the first one stays");
}

void Commands::add(std::string name, std::function<void()> run) {
    add(std::move(name), ParameterType::none,
        [run = std::move(run)](const std::optional<Value>&) { run(); });
}

void Commands::stateOf(const std::string& name, std::function<Value()> state) {
    if (auto it = commands_.find(name); it != commands_.end())
        it->second.state = std::move(state);
    else
        log.error("the action \"" + name + "\" has a state but no command");
}

std::vector<ActionDeclaration> Commands::declarations() const {
    std::vector<ActionDeclaration> out;
    for (const auto& [name, command] : commands_) {
        out.push_back({name, command.parameter});
        if (command.state) out.back().state = command.state();
    }
    return out;
}

Expected<> Commands::check(const std::string& name, const std::optional<Value>& parameter) const {
    auto it = commands_.find(name);
    // TRANSLATORS: %s is the name a bus caller asked for.
    if (it == commands_.end()) return fail(printed(_("Nivora has no action \"%s\""), name.c_str()));
    const Command& command = it->second;
    if (!fits(command.parameter, parameter)) return fail(wrongType(name, command.parameter));
    if (!command.accepts || !parameter) return {};
    if (auto accepted = command.accepts(*parameter); !accepted)
        // TRANSLATORS: an action's name, then why it refuses the value it was given.
        return fail(printed(_("The action \"%s\" refuses this value: %s"), name.c_str(),
                            accepted.error().text.c_str()));
    return {};
}

bool Commands::run(const std::string& name, const std::optional<Value>& parameter) const {
    if (!check(name, parameter)) return false;
    // at cannot miss, since check has just found the name. The reason for a refusal is dropped
    // above; callers who want it use check.
    commands_.at(name).run(parameter);
    return true;
}

}  // namespace nivora
