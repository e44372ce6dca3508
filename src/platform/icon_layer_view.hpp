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
    // Not empty: the icon theme's picture of this name, with `name` as its title, for what is
    // no file of the folder (the trash).
    std::string themed;
    Point centre;  // window points, from its top left
    bool selected = false;
    bool focused = false;     // where the keyboard is: a focus ring
    bool dropTarget = false;  // the folder or launcher the icons dragged would go into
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

// A drag the layer carries out (IconLayerWindow::carry) comes back as motion over the layer,
// then a release where it drops on the layer, or dragEnded when it ends anywhere else.
struct LayerInput {
    // menu: the context menu asked for, by the right button at `at` or by the keyboard
    // (the Menu key, Shift+F10), `keyboard` then set and `at` unused.
    enum class Kind { press, motion, release, key, menu, text, dragEnded };
    Kind kind = Kind::press;
    Point at;        // global coordinates
    int clicks = 1;  // 2 for a double click within the desktop's double-click time
    int button = 1;  // a press's: 1 left, 2 middle
    bool control = false, shift = false;
    LayerKey key = LayerKey::none;
    bool keyboard = false;
    std::string text;  // a printable key's characters, for type-ahead
};

// What the file system says of an entry.
struct LaunchFacts {
    bool launcher = false;         // a .desktop file GIO reads as an application
    bool ownerExecutable = false;  // the owner's execute bit
    bool markedTrusted = false;    // metadata::trusted is "true", as GNOME's desktop sets it
    bool packaged = false;         // it is (or links to) a file of the system's application folders
    bool operator==(const LaunchFacts&) const = default;
};

// The user's answer to the question before an untrusted launcher runs.
enum class LaunchAnswer { cancel, launchAnyway, trustAndLaunch };

// What the question shows: the file's name and its command as plain text.
struct LaunchQuestion {
    std::string name;
    std::string command;  // the Exec line as written; empty when it names none
};

// What a drop or a transfer of files does with each.
enum class DropAction { move, copy, link };
// What the drag's source allows.
struct DropOffer {
    bool move = true, copy = true, link = true;
};

// Files dropped on the layer by another program.
struct LayerDrop {
    Point at;                                  // global coordinates
    std::vector<std::filesystem::path> files;  // the local ones
    std::vector<std::string> others;           // URIs that name no local file
    bool control = false, shift = false;       // the keys held at the drop
    DropOffer offer;
};

class IconLayerWindow {
  public:
    virtual ~IconLayerWindow() = default;
    // Draws the picture; the first one shows the window.
    virtual void show(const LayerPicture& picture) = 0;
    virtual void onInput(std::function<void(const LayerInput&)> handler) = 0;
    virtual void onDrop(std::function<void(const LayerDrop&)> handler) = 0;
    // The press in progress becomes a drag of these entries (as text/uri-list) that other
    // programs' windows can take.
    virtual void carry(const std::vector<std::filesystem::path>& entries) = 0;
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
    // With the default application of its type; never runs it.
    virtual Expected<> open(const std::filesystem::path& entry) = 0;
    // What decides whether an entry may run.
    virtual LaunchFacts launchFacts(const std::filesystem::path& entry) = 0;
    // The launcher's command as written, never interpreted; empty when it names none.
    virtual std::string commandOf(const std::filesystem::path& launcher) = 0;
    // Runs the launcher's command, with files for it to open.
    virtual Expected<> launch(const std::filesystem::path& launcher,
                              const std::vector<std::filesystem::path>& files) = 0;
    // Makes the launcher executable by its owner and marks it trusted ("Allow Launching").
    virtual Expected<> trust(const std::filesystem::path& launcher) = 0;
    // Asks before an untrusted launcher runs; the answer comes later, on the main loop.
    virtual void askToLaunch(const LaunchQuestion& question,
                             std::function<void(LaunchAnswer)> answer) = 0;
    virtual bool sameFileSystem(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
    // A symbolic link to each source in folder under its name; what failed, in words.
    virtual std::vector<std::string> link(const std::vector<std::filesystem::path>& sources,
                                          const std::filesystem::path& folder) = 0;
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
