#pragma once
// Typing a name's first letters on the desktop selects the first icon it begins, as file
// managers do: keys within a second of each other make one prefix, a pause starts anew, and a
// letter typed again and again steps through the names it begins.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivora {

class TypeAhead {
  public:
    // The text typed at `now` (seconds) added to the prefix; the index of the name to select
    // after `current`, or none when no name begins so.
    std::optional<std::size_t> type(std::string_view text, double now,
                                    const std::vector<std::string>& names,
                                    std::optional<std::size_t> current);
    void reset() { prefix_.clear(); }
    const std::string& prefix() const { return prefix_; }

  private:
    std::string prefix_;
    double last_ = -1e9;
};

}  // namespace nivora
