#pragma once
// The shelf editor as the platform shows it: while the user edits shelves, one clear window per
// screen above every ordinary window, with the keyboard, drawing the shelves it is given and
// reporting presses, drags and keys; a shelf's name is typed in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "platform/screens.hpp"

namespace nivora {

struct DrawnShelf {
    Rect rect;  // window points, from its top left
    std::string name;
    bool selected = false;
};

// Drawn over a veil that darkens the desktop a little: each shelf as a translucent box with its
// name on a dark pill and a round dot in its bottom-right corner to resize it, then the banner.
struct EditPicture {
    std::vector<DrawnShelf> shelves;  // in drawing order
    std::string banner;               // the help line near the top
};

enum class EditKey { none, remove, escape };

struct EditInput {
    enum class Kind { press, drag, release, key };
    Kind kind = Kind::press;
    Point at;        // window points
    int clicks = 1;  // 2 for the second press of a double click
    EditKey key = EditKey::none;
};

class ShelfEditWindow {
  public:
    virtual ~ShelfEditWindow() = default;
    // Draws the picture; the first one shows the window.
    virtual void show(const EditPicture& picture) = 0;
    virtual void onInput(std::function<void(const EditInput&)> handler) = 0;
    // Takes the keyboard.
    virtual void focus() = 0;
    // Lets the user type a new name over the shelf at `shelf` (window points); `done` gets the
    // text when it is confirmed, and is never called when the typing is abandoned.
    virtual void askName(const Rect& shelf, const std::string& current,
                         std::function<void(const std::string&)> done) = 0;
};

class ShelfEditWindows {
  public:
    virtual ~ShelfEditWindows() = default;
    // Over the screen's frame, where window points start. The keyboard goes back to where it
    // was when the last window of an editing session is gone.
    virtual std::unique_ptr<ShelfEditWindow> create(const Screen& screen) = 0;
};

}  // namespace nivora
