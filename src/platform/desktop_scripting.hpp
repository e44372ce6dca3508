#pragma once
// The desktop's scripting interface: the six scripts that ask where the icons are, what is
// selected, and move icons. Each request carries its AppleScript source (run as is where the
// desktop speaks AppleScript) and its parameters (for desktops that answer it natively).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nivora {

// A script's answer: a list, a 32-bit integer, a text, or a missing item.
class Descriptor {
  public:
    enum class Kind { missing, integer, text, list };

    Descriptor() = default;
    static Descriptor integer(std::int32_t value);
    static Descriptor text(std::string value);
    static Descriptor list(std::vector<Descriptor> items);

    Kind kind() const;
    // 0 for anything but a list.
    std::size_t numberOfItems() const;
    // Item k counted from 1; nothing when k is out of range or the item is a missing item.
    const Descriptor* item(std::size_t k) const;
    // An integer, or a text holding a whole number in range; 0 otherwise.
    std::int32_t int32Value() const;
    // A text, or an integer as decimal text; nothing for lists and missing items.
    std::optional<std::string> stringValue() const;

  private:
    std::variant<std::monostate, std::int32_t, std::string, std::vector<Descriptor>> value_;
};

enum class DesktopScript {
    iconQuery,       // {icon size, list of {x, y} centres, list of names}
    selectedNames,   // names of the selected items that have a desktop position
    selectedPlaces,  // list of {name, x, y} of the selected items
    selectedPaths,   // POSIX paths of the selection (a folder's ends in "/"), or one text
    position,        // {x, y} of one item; negative while not placed yet
    moveIcons,       // no answer
};

struct IconMove {
    std::string name;
    std::int64_t x = 0, y = 0;  // desktop position, whole points
    bool operator==(const IconMove&) const = default;
};

struct ScriptRequest {
    DesktopScript script = DesktopScript::iconQuery;
    std::string source;           // AppleScript, lines joined by a line feed
    std::string name;             // position: the item's name
    std::vector<IconMove> moves;  // moveIcons: the icons to move, in order
};

struct ScriptError {
    int number = 0;  // -1743: this program may not control the desktop
    std::string message;
    std::string description() const;
};

inline constexpr int kScriptNotPermitted = -1743;

// A script that fails carries its error; one that answers nothing has a missing result.
struct ScriptOutcome {
    std::optional<ScriptError> error;
    Descriptor result;
};

class DesktopScripting {
  public:
    virtual ~DesktopScripting() = default;
    // Runs one script to its end; callers keep scripts from overlapping.
    virtual ScriptOutcome run(const ScriptRequest& request) = 0;
    // Whether the application that answers the scripts is the one the user works in now
    // (on Linux: the desktop icon layer has the focus).
    virtual bool isFrontmost() const = 0;
};

}  // namespace nivora
