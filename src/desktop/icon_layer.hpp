#pragma once
// The desktop icon layer: the Desktop folder's entries as icons on a clear window per screen,
// with the selection, drags, opening and trashing people expect of a desktop, and the state
// the model the rest of the program reads.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/life_guard.hpp"
#include "base/write_report.hpp"
#include "desktop/icon_arrangement.hpp"
#include "desktop/icon_model.hpp"
#include "desktop/icon_selection.hpp"
#include "platform/folder_watch.hpp"
#include "platform/icon_layer_view.hpp"
#include "platform/main_loop.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/screens.hpp"

namespace nivora {

// Left-button events on the layer itself: the clicks "in the desktop".
class LayerMouse : public MouseWatch {
  public:
    void onLeftButton(std::function<void(const MouseEvent&)> handler) override {
        handlers_.push_back(std::move(handler));
    }
    void tell(const MouseEvent& event) const {
        for (const auto& handler : handlers_) handler(event);
    }

  private:
    std::vector<std::function<void(const MouseEvent&)>> handlers_;
};

class IconLayer {
  public:
    struct Ports {
        MainLoop& main;
        Screens& screens;
        FolderWatcher& folders;
        IconLayerWindows& windows;
        FileActions& files;
        IconModel& model;
        std::filesystem::path desktop;     // the Desktop folder
        std::filesystem::path placesFile;  // where icon places are remembered
    };

    explicit IconLayer(Ports ports);
    ~IconLayer();  // writes places not yet saved
    IconLayer(const IconLayer&) = delete;
    IconLayer& operator=(const IconLayer&) = delete;

    // Lists the folder, shows the icons on every screen and starts watching.
    void start();
    // The screens changed: windows anew, icons kept inside the work areas.
    void rebuild();
    // Lists the folder again.
    void refresh();
    void input(const LayerInput& event);
    void move(const std::vector<IconMove>& moves);

    MouseWatch& mouse() { return mouse_; }
    const IconArrangement& arrangement() const { return arrangement_; }

  private:
    void changed(bool placesMoved);
    void publish();
    void save();
    void draw();
    void watch();
    void keepLooking();
    void press(const LayerInput& event);
    void motion(const LayerInput& event);
    void release(const LayerInput& event);
    void key(LayerKey key);
    void act(const char* failure, Expected<> (FileActions::*action)(const std::filesystem::path&));

    Ports ports_;
    IconArrangement arrangement_;
    IconSelection selection_;
    LayerMouse mouse_;
    std::vector<std::pair<Rect, std::unique_ptr<IconLayerWindow>>> windows_;
    // The main screen's top left: icons keep their place on it when the screens move, and the
    // places file measures from it.
    Point origin_;
    std::unique_ptr<FolderWatch> watch_;
    std::optional<TimerId> retry_;
    std::optional<TimerId> saveTimer_;
    WriteReport placesWrites_;

    // A press in progress: where, on which icon, and whether it became a drag or a band.
    struct Press {
        Point from, to;
        std::optional<std::size_t> icon;
        bool dragging = false;
        bool band = false;
        Modifiers mods;
    };
    std::optional<Press> press_;
    LifeGuard guard_;
};

}  // namespace nivora
