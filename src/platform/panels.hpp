#pragma once
// Small floating panels (toasts, questions, the welcome) described by the core as data, and modal
// alerts; the platform draws them and runs a button's action when it is pressed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

enum class FontWeight { regular, medium, semibold };
enum class TextColor { label, secondaryLabel, tertiaryLabel, orange };
enum class ButtonKey { none, returnKey, escape };

struct PanelLabel {
    Rect frame;  // within the panel, from its top left
    std::string text;
    double fontSize = 13;
    FontWeight weight = FontWeight::regular;
    TextColor color = TextColor::label;
    bool wraps = false;  // otherwise one line, cut at the tail
    bool operator==(const PanelLabel&) const = default;
};

struct PanelButton {
    Rect frame;
    std::string title;
    ButtonKey key = ButtonKey::none;
    std::string identifier;        // handed to the action's owner, e.g. an address to open
    std::function<void()> action;  // runs on the main loop when pressed
};

enum class PanelStyle {
    // Borderless, rounded (radius 16), with a shadow; never takes the keyboard.
    toast,
    // A close box on a transparent title bar, movable by its background; takes the keyboard.
    dialog,
};

// Every panel floats above normal windows on every workspace, over a dark translucent backdrop.
struct PanelLayout {
    PanelStyle style = PanelStyle::dialog;
    Rect frame;                 // global coordinates
    bool activatesApp = false;  // brings the application forward as it shows
    std::vector<PanelLabel> labels;
    std::vector<PanelButton> buttons;
};

using PanelId = std::uint64_t;

// A modal alert: a message, a line of explanation, an optional text field and its buttons.
struct AlertLayout {
    std::string message;
    std::string informative;
    std::optional<std::string> field;  // the text field's starting text; none: no field
    std::vector<std::string> buttons;  // the first is the default (Return)
};

struct AlertAnswer {
    // The pressed button's index; Escape and the close box press the last button.
    std::size_t button = 0;
    std::string field;  // the text field's text, empty without one
};

class Panels {
  public:
    virtual ~Panels() = default;
    // Shows the panel in front; closing it with its close box runs no action.
    virtual PanelId show(PanelLayout layout) = 0;
    // Hiding a panel that is gone does nothing.
    virtual void hide(PanelId id) = 0;
    // Shows the alert in front of everything, with the keyboard, and answers once it is closed.
    virtual void alert(AlertLayout layout, std::function<void(AlertAnswer)> done) = 0;
};

}  // namespace nivora
