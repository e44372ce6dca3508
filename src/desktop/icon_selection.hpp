#pragma once
// The selection of desktop icons, the way file managers keep it: a click selects one icon,
// Control adds or removes one, Shift selects the run from the last clicked icon in column order,
// a rubber band selects what it touches.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/icon_arrangement.hpp"

namespace nivora {

struct Modifiers {
    bool control = false;
    bool shift = false;
};

class IconSelection {
  public:
    // A click on icon `index`, or on the empty desktop.
    void click(std::vector<LayerIcon>& icons, std::optional<std::size_t> index, Modifiers mods);
    // A band drag begins: with Control or Shift it adds to what is selected now.
    void beginBand(const std::vector<LayerIcon>& icons, Modifiers mods);
    void band(std::vector<LayerIcon>& icons, const Rect& rect) const;
    void selectAll(std::vector<LayerIcon>& icons) const;
    void clear(std::vector<LayerIcon>& icons) const;
    // Only this one, as after a click without modifiers.
    void only(std::vector<LayerIcon>& icons, std::size_t index);

  private:
    std::optional<std::string> anchor_;  // the last icon clicked
    std::set<std::string> before_;       // what a band adds to
};

// The names of the selected icons, in the icons' order.
// The selected entries of the Desktop folder, what file actions act on: the trash is none.
std::vector<std::string> selectedNames(const std::vector<LayerIcon>& icons);

// A band from one corner to the other, either way round.
Rect bandRect(Point from, Point to);

}  // namespace nivora
