#pragma once
// The desktop icon layer as the platform shows it: one clear window per screen above the
// wallpaper and below every other window, drawing the icons it is given and reporting the
// clicks, drags and keys it receives; and the file actions the layer asks for.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/geometry.hpp"
#include "platform/screens.hpp"
#include "platform/tray.hpp"

namespace nivora {

struct DrawnIcon {
    std::string name;
    std::filesystem::path path;
    bool folder = false;
    Point centre;  // window points, from its top left
    bool selected = false;
    bool focused = false;  // where the keyboard is: a focus ring
};

struct LayerPicture {
    double iconSize = 64;
    std::vector<DrawnIcon> icons;  // drawn in order
    std::optional<Rect> band;      // the rubber band, window points
};

enum class LayerKey {
    none,
    open,
    remove,
    selectAll,
    escape,
    up,
    down,
    left,
    right,
    home,
    end,
    toggle,
    rename,
    undo,
    cut,
    copy,
    paste
};

struct LayerInput {
    // menu: the context menu asked for, by the right button at `at` or by the keyboard
    // (the Menu key, Shift+F10), `keyboard` then set and `at` unused.
    enum class Kind { press, motion, release, key, menu, text };
    Kind kind = Kind::press;
    Point at;        // global coordinates
    int clicks = 1;  // 2 for a double click within the desktop's double-click time
    int button = 1;  // a press's: 1 left, 2 middle
    bool control = false, shift = false;
    LayerKey key = LayerKey::none;
    bool keyboard = false;
    std::string text;  // a printable key's characters, for type-ahead
};

class IconLayerWindow {
  public:
    virtual ~IconLayerWindow() = default;
    // Draws the picture; the first one shows the window.
    virtual void show(const LayerPicture& picture) = 0;
    virtual void onInput(std::function<void(const LayerInput&)> handler) = 0;
    // Pops a context menu up at the pointer, or at `at` (window points) for the keyboard;
    // chosen runs on the main loop once it closed on an item.
    virtual void popUp(const Menu& menu, std::optional<Point> at,
                       std::function<void(const MenuItem&)> chosen) = 0;
    // Hands the button press being handled, and its release, to the root window, where window
    // managers such as Openbox, Fluxbox and IceWM open their own menus.
    virtual void passToWindowManager() = 0;
    // An editor over the name of the icon at `centre` (window points), holding `name` with its
    // first `selected` bytes selected; done once with the text on Enter (or when the editor
    // loses the focus), with none on Escape.
    virtual void editName(Point centre, const std::string& name, std::size_t selected,
                          std::function<void(std::optional<std::string>)> done) = 0;
};

class IconLayerWindows {
  public:
    virtual ~IconLayerWindows() = default;
    // Over the screen's frame, where window points start.
    virtual std::unique_ptr<IconLayerWindow> create(const Screen& screen) = 0;
};

struct FileApplication {
    std::string id;  // the desktop file's id, "org.gnome.TextEditor.desktop"
    std::string name;
    bool operator==(const FileApplication&) const = default;
};

// What the layer asks of the desktop for its entries.
class FileActions {
  public:
    virtual ~FileActions() = default;
    // With its default application; a launcher is launched.
    virtual Expected<> open(const std::filesystem::path& entry) = 0;
    // Into the trash, never deleted.
    virtual Expected<> trash(const std::filesystem::path& entry) = 0;
    // Deletes an entry, a folder with all it holds, without the trash.
    virtual Expected<> remove(const std::filesystem::path& entry) = 0;
    // Asks a question with a button for `action` and Cancel; yes runs when the action is chosen.
    virtual void confirm(const std::string& question, const std::string& detail,
                         const std::string& action, std::function<void()> yes) = 0;
    // Puts an entry moved to the trash back where it was, replacing nothing.
    virtual Expected<> restore(const std::filesystem::path& entry) = 0;
    // A short notice that goes by itself, with an "Undo" button that runs undo.
    virtual void offerUndo(const std::string& text, std::function<void()> undo) = 0;
    // The applications that open the entry's type, its default first.
    virtual std::vector<FileApplication> applicationsFor(const std::filesystem::path& entry) = 0;
    virtual Expected<> openWith(const std::vector<std::filesystem::path>& entries,
                                const std::string& applicationId) = 0;
    // Lets the user pick any application for the entry, then opens it with that.
    virtual void chooseApplication(const std::filesystem::path& entry) = 0;
    // In the file manager, selected in their folder.
    virtual void showInFiles(const std::vector<std::filesystem::path>& entries) = 0;
    // The file manager's properties window, else a small one of ours.
    virtual void showProperties(const std::vector<std::filesystem::path>& entries) = 0;
    // The entry's new name, beside it; fails rather than replace anything.
    virtual Expected<> rename(const std::filesystem::path& entry, const std::string& name) = 0;
    // A new folder at a free path; fails rather than replace anything.
    virtual Expected<> makeFolder(const std::filesystem::path& folder) = 0;
    // A message the user must see.
    virtual void alert(const std::string& text) = 0;
};

}  // namespace nivora
