/*
 * Describes an alert dialog of fixed size as layout data: two labels and a row of buttons that
 * fills up from the right edge. Within the height of 168 the buttons take y 16 to 46, the
 * informative text 64 to 108 and the message 116 to 138, so a change to one has to leave room for
 * the others.
 */
#include "shelf/shelf_alert.hpp"

namespace nivora {

PanelLayout shelfAlert(const Rect& screen, std::string message, std::string informative,
                       std::vector<AlertButton> buttons) {
    constexpr double w = 420, h = 168;
    PanelLayout layout{
        .style = PanelStyle::dialog,
        .frame = {screen.x + (screen.width - w) / 2, screen.y + (screen.height - h) / 2 + 40, w, h},
        .activatesApp = true,
        .labels = {{{24, h - 52, w - 48, 22},
                    std::move(message),
                    13,
                    FontWeight::semibold,
                    TextColor::label,
                    false},
                   {{24, 64, w - 48, h - 124},
                    std::move(informative),
                    11,
                    FontWeight::regular,
                    TextColor::secondaryLabel,
                    true}},
        .buttons = {}};
    // The first button spans x 304 to 400 and the second 198 to 294. Three fit; a fourth would
    // start at -14.
    double right = w - 20;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const double bw = 96;
        const KeyEquivalent key = i == 0                         ? KeyEquivalent::returnKey
                                  : buttons[i].title == "Cancel" ? KeyEquivalent::escape
                                                                 : KeyEquivalent::none;
        layout.buttons.push_back(
            {{right - bw, 16, bw, 30}, buttons[i].title, key, "", std::move(buttons[i].action)});
        right -= bw + 10;
    }
    return layout;
}

}  // namespace nivora
