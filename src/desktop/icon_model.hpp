#pragma once
// The desktop icons as the rest of the program sees them: one list the icon layer keeps up to
// date, and whoever shows or uses the icons (snow, globe, tidy, shelves, menu) hears of each
// change at once. Main loop only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"
#include "desktop/desktop_entries.hpp"

namespace nivora {

struct DesktopIcon {
    std::string name;
    std::filesystem::path path;  // empty for the trash
    Rect frame;                  // the icon's picture, global coordinates
    bool selected = false;
    // Days since last changed or opened, once known; never for the trash, which so gets no snow
    // and is never tidied.
    std::optional<double> age;
    EntryKind kind = EntryKind::file;
    Point centre() const { return frame.centre(); }
};

// Whether the Desktop folder can be listed: it may be missing, unreadable or not a folder.
enum class DesktopFolder { readable, unreadable };

// What the icon layer shows of an entry; the name is read during the call only.
struct ShownIcon {
    std::string_view name;
    Rect frame;
    bool selected = false;
    EntryKind kind = EntryKind::file;
};

struct IconMove {
    std::string name;
    Point centre;
};

class IconModel {
  public:
    using Observer = std::function<void()>;
    // The icon layer's part: where the moves go. Without one (the layer is off) moves do nothing.
    using Mover = std::function<void(const std::vector<IconMove>&)>;

    // Observers are called after every change, in the order they were added.
    void observe(Observer observer) { observers_.push_back(std::move(observer)); }

    const std::vector<DesktopIcon>& icons() const { return icons_; }
    double iconSize() const { return iconSize_; }
    DesktopFolder folder() const { return folder_; }
    const DesktopIcon* find(const std::string& name) const;
    // The selected files, for what acts on files (burying, shelves): the trash is none.
    std::vector<std::string> selectedNames() const;
    std::vector<std::filesystem::path> selectedPaths() const;

    // Moves the named icons; unknown names are passed over.
    void move(const std::vector<IconMove>& moves);

    // The icon layer's side. Ages known for a name are kept across publishes.
    void publish(std::vector<DesktopIcon> icons, double iconSize);
    // The same for the icons of a folder of thousands: the name, path and age already held for
    // an entry of the same folder are kept, so that one change builds only what it changed.
    void show(const std::filesystem::path& folder, const std::vector<ShownIcon>& icons,
              double iconSize);
    void setFolder(DesktopFolder folder);
    void setMover(Mover mover) { mover_ = std::move(mover); }
    // The ages of the entries by path, as measured on a worker; entries since gone are ignored.
    void setAges(const std::vector<std::pair<std::filesystem::path, double>>& ages);
    // No layer: nothing on the desktop, once, for the given reason.
    void turnOff(const std::string& why);

  private:
    void tell() const;

    std::vector<DesktopIcon> icons_;
    std::filesystem::path shownFrom_;  // the folder show() was last given; none after publish()
    double iconSize_ = 64;
    DesktopFolder folder_ = DesktopFolder::readable;
    std::vector<Observer> observers_;
    Mover mover_;
};

}  // namespace nivora
