#pragma once
// A desktop that answers the six scripts from its own icons and selection. Names in scripts
// are read back from the AppleScript source, as a real interpreter would, so a name that is
// not escaped properly reaches the wrong icon or breaks the script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_scripting.hpp"

namespace nivora::test {

// The AppleScript string literal starting at source[at] (its opening quote), and the index
// just after it; nothing when it is not a well-formed literal.
std::optional<std::pair<std::string, std::size_t>> readAppleScriptText(std::string_view source,
                                                                       std::size_t at);

class ScriptedDesktop : public DesktopScripting {
  public:
    struct Icon {
        std::string name;
        std::int32_t x = 0, y = 0;
    };

    std::vector<Icon> icons;
    std::int32_t iconSize = 64;
    std::vector<std::string> selection;      // names of selected icons
    std::vector<std::string> selectedPaths;  // answer to the paths script
    std::optional<ScriptError> error;        // every script fails with this while set
    std::optional<Descriptor> iconAnswer;    // replaces the icon query's answer while set
    bool frontmost = true;
    std::vector<ScriptRequest> requests;  // every request, in order

    ScriptOutcome run(const ScriptRequest& request) override;
    bool isFrontmost() const override { return frontmost; }

    int count(DesktopScript script) const;
    const Icon* icon(const std::string& name) const;

  private:
    Descriptor iconQuery() const;
    ScriptOutcome position(const std::string& source) const;
    ScriptOutcome moveIcons(const std::string& source);
};

}  // namespace nivora::test
