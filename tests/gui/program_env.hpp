#pragma once
// The program's surroundings in a gui test: a home and a runtime folder of its own.
#include <map>
#include <string>

#include "base/atomic_file.hpp"
#include "support/temp_dir.hpp"

namespace nivora::test {

struct ProgramHome {
    // The variables the program runs with; extra entries replace or (empty) remove others.
    std::map<std::string, std::string> env(std::map<std::string, std::string> extra = {}) const {
        std::map<std::string, std::string> e{{"HOME", home.path().string()},
                                             {"XDG_CONFIG_HOME", ""},
                                             {"XDG_DATA_HOME", ""},
                                             {"XDG_RUNTIME_DIR", runtime.path().string()}};
        for (auto& [k, v] : extra) e[k] = v;
        return e;
    }
    // What the program wrote: empty while it wrote nothing.
    std::string settingsFile() const {
        return readFile(home / ".config/Nivora/defaults.json").value_or("");
    }
    std::string logFile() const {
        return readFile(home / ".local/share/Nivora/debug.log").value_or("");
    }
    bool settingsHold(const std::string& text) const {
        return settingsFile().find(text) != std::string::npos;
    }
    bool logHolds(const std::string& text) const {
        return logFile().find(text) != std::string::npos;
    }
    TempDir home, runtime;
};

}  // namespace nivora::test
