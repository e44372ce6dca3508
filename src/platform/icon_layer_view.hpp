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

namespace nivora {

struct DrawnIcon {
    std::string name;
    std::filesystem::path path;
    bool folder = false;
    Point centre;  // window points, from its top left
    bool selected = false;
};

struct LayerPicture {
    double iconSize = 64;
    std::vector<DrawnIcon> icons;  // drawn in order
    std::optional<Rect> band;      // the rubber band, window points
};

enum class LayerKey { none, open, remove, selectAll, escape };

// A drag the layer carries out (IconLayerWindow::carry) comes back as motion over the layer,
// then a release where it drops on the layer, or dragEnded when it ends anywhere else.
struct LayerInput {
    enum class Kind { press, motion, release, key, dragEnded };
    Kind kind = Kind::press;
    Point at;        // global coordinates
    int clicks = 1;  // 2 for a double click within the desktop's double-click time
    bool control = false, shift = false;
    LayerKey key = LayerKey::none;
};

// What the file system says of an entry.
struct LaunchFacts {
    bool launcher = false;         // a .desktop file GIO reads as an application
    bool ownerExecutable = false;  // the owner's execute bit
    bool markedTrusted = false;    // metadata::trusted is "true", as GNOME's desktop sets it
    bool packaged = false;         // it is (or links to) a file of the system's application folders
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
};

class IconLayerWindows {
  public:
    virtual ~IconLayerWindows() = default;
    // Over the screen's frame, where window points start.
    virtual std::unique_ptr<IconLayerWindow> create(const Screen& screen) = 0;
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
    // Each source into folder, never replacing a file; `done` gets, on the main loop, what
    // failed, each in words.
    virtual void transfer(std::vector<std::filesystem::path> sources,
                          const std::filesystem::path& folder, DropAction action,
                          std::function<void(std::vector<std::string> failures)> done) = 0;
    // Into the trash, never deleted.
    virtual Expected<> trash(const std::filesystem::path& entry) = 0;
    // A message the user must see.
    virtual void alert(const std::string& text) = 0;
};

}  // namespace nivora
