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

struct LayerInput {
    enum class Kind { press, motion, release, key };
    Kind kind = Kind::press;
    Point at;        // global coordinates
    int clicks = 1;  // 2 for a double click within the desktop's double-click time
    bool control = false, shift = false;
    LayerKey key = LayerKey::none;
};

class IconLayerWindow {
  public:
    virtual ~IconLayerWindow() = default;
    // Draws the picture; the first one shows the window.
    virtual void show(const LayerPicture& picture) = 0;
    virtual void onInput(std::function<void(const LayerInput&)> handler) = 0;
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
    // With its default application; a launcher is launched.
    virtual Expected<> open(const std::filesystem::path& entry) = 0;
    // Into the trash, never deleted.
    virtual Expected<> trash(const std::filesystem::path& entry) = 0;
    // A message the user must see.
    virtual void alert(const std::string& text) = 0;
};

}  // namespace nivora
