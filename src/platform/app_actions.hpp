#pragma once
// The application's actions as the session sees them: scripts and the desktop reach the menu's
// commands by name, with a parameter where the command takes a value.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/value.hpp"

namespace nivora {

enum class ParameterType { none, text, number, flag };

struct ActionDeclaration {
    std::string name;  // lower case words joined by hyphens
    ParameterType parameter = ParameterType::none;
    // The value the action stands for now (a string, a number or a boolean), which clients read
    // and follow; none for an action that only does something.
    std::optional<Value> state{};
};

// Whether an activation may go ahead; called on any thread, so it reads constant data only.
using ActionCheck =
    std::function<Expected<>(const std::string& name, const std::optional<Value>& parameter)>;
// Runs an activation that passed its check, on the main loop.
using ActionRun =
    std::function<void(const std::string& name, const std::optional<Value>& parameter)>;

class AppActions {
  public:
    virtual ~AppActions() = default;
    // Publishes the actions; a refused activation answers the caller with the check's text.
    virtual void publish(std::vector<ActionDeclaration> actions, ActionCheck check,
                         ActionRun run) = 0;
    // Ends the application's life.
    virtual void quit() = 0;
    // A published action's value changed.
    virtual void setState(const std::string& name, const Value& state) = 0;
    // Another start of the program asks this one for its window; runs on the main loop.
    virtual void onActivate(std::function<void()> activated) = 0;
};

}  // namespace nivora
