#pragma once
// The menu's commands by name: what the tray menu, the hot keys and the session's action calls
// all run. Each command says what parameter it takes and which values it accepts.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/value.hpp"
#include "platform/app_actions.hpp"

namespace nivora {

class Commands {
  public:
    // Refuses a value the command does not know; the parameter's type is checked before.
    using Accepts = Expected<> (*)(const Value& parameter);
    using Run = std::function<void(const std::optional<Value>& parameter)>;

    // Commands are added during launch, before anything can call them. A name taken already
    // keeps its first command (logged as an error).
    void add(std::string name, ParameterType parameter, Run run, Accepts accepts = nullptr);
    // A command without a parameter.
    void add(std::string name, std::function<void()> run);
    // The value an added command stands for now, read after every change.
    void stateOf(const std::string& name, std::function<Value()> state);
    bool has(const std::string& name) const { return commands_.count(name) > 0; }
    // With the states as they are now.
    std::vector<ActionDeclaration> declarations() const;

    // Safe from any thread once launch is over: reads nothing that changes.
    Expected<> check(const std::string& name, const std::optional<Value>& parameter) const;
    // Runs the command when the check passes; false when it was refused.
    bool run(const std::string& name, const std::optional<Value>& parameter) const;

  private:
    struct Command {
        ParameterType parameter;
        Run run;
        Accepts accepts;
        std::function<Value()> state;
    };
    std::map<std::string, Command> commands_;
};

}  // namespace nivora
