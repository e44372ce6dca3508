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
#include "desktop/arrange_order.hpp"
#include "desktop/icon_arrangement.hpp"
#include "desktop/icon_focus.hpp"
#include "desktop/icon_model.hpp"
#include "desktop/icon_selection.hpp"
#include "desktop/transfer_plan.hpp"
#include "desktop/transfer_tracker.hpp"
#include "desktop/type_ahead.hpp"
#include "platform/file_clipboard.hpp"
#include "platform/file_transfer.hpp"
#include "platform/folder_watch.hpp"
#include "platform/icon_layer_view.hpp"
#include "platform/main_loop.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/progress_windows.hpp"
#include "platform/screens.hpp"
#include "platform/settings_store.hpp"
#include "platform/trash_can.hpp"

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

// The user default keeping the icons arranged: an order's word; absent when not kept.
inline constexpr const char* kKeepArrangedKey = "desktopKeepArranged";
// The user default giving a right-click on the empty desktop to the window manager, whose menu
// then opens instead of ours; a middle-click always goes there.
inline constexpr const char* kRightClickToWindowManagerKey = "desktopRightClickToWindowManager";

class IconLayer {
  public:
    struct Ports {
        MainLoop& main;
        Screens& screens;
        FolderWatcher& folders;
        IconLayerWindows& windows;
        FileActions& files;
        IconModel& model;
        SettingsStore& defaults;
        FileClipboard& clipboard;
        FileTransfer& transfers;
        ProgressWindows& progress;
        TrashCan& trash;
        std::filesystem::path desktop;         // the Desktop folder
        std::filesystem::path placesFile;      // where icon places are remembered
        std::filesystem::path templates = {};  // what "New Document" offers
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
    // The Trash icon among the others, or not.
    void showTrash(bool shown);
    // The Desktop folder is another one now: its entries show instead, the old ones' places
    // kept aside for when they come back.
    void follow(const std::filesystem::path& desktop);
    void input(const LayerInput& event);
    // "Allow Launching": the selected launchers made executable by their owner and trusted, so
    // that they run without a question.
    void allowLaunching();
    // Files from another program: copied, moved or linked into the folder icon under the point
    // or onto the desktop there, or opened with the launcher under it.
    void drop(const LayerDrop& drop);
    void move(const std::vector<IconMove>& moves);

    // The program's own items, last in the empty desktop's menu, and what runs them.
    void setOwnItems(std::function<Menu()> items, std::function<void(const MenuItem&)> run);
    // The icons laid out in the order, from the first cell; kept so when `keep` until a drag.
    void arrange(ArrangeOrder order, bool keep);
    std::optional<ArrangeOrder> keptArranged() const { return keptArranged_; }

    MouseWatch& mouse() { return mouse_; }
    const IconArrangement& arrangement() const { return arrangement_; }

  private:
    void changed(bool placesMoved);
    void publish();
    void save();
    void draw();
    void watch();
    // What the folder watcher heard.
    void heard(const FolderChange& change);
    // Entries came, went or changed kind: kept in order if so asked, else shown as they are.
    void entriesChanged();
    void keepLooking();
    void press(const LayerInput& event);
    void motion(const LayerInput& event);
    void release(const LayerInput& event);
    void key(const LayerInput& event);
    void openMenu(const LayerInput& event);
    void passToWindowManager(Point at);
    void choose(const MenuItem& item);
    void newFolder();
    void newDocument(const std::filesystem::path& from);
    // The focused (else the first selected) icon's name in an editor under it.
    void beginRename();
    void finishRename(const std::string& old, const std::string& name);
    void putOnClipboard(TransferMode mode);
    void paste();
    // The keyboard's focus to an icon: selecting it alone, adding the run to it (Shift), or
    // only moving (Control).
    void focusOn(std::size_t index, Modifiers mods);
    std::optional<std::size_t> focused() const;
    std::vector<std::filesystem::path> selectedPaths() const;
    // Into the trash with an undo; what failed said in words.
    void moveToTrash(const std::vector<std::filesystem::path>& entries);
    // Puts back what the last trashing moved to the trash, where it lay.
    void undoTrash();
    // Asks, then deletes everything in the trash for good.
    void emptyTrash();
    // The picture and title an entry shows with.
    DrawnIcon drawnOf(const LayerIcon& icon) const;
    // Shift+Delete: asks, then deletes the selection without the trash.
    void deleteForGood();
    // A whole sentence saying what failed, the system's reason on the line under it.
    void alertFailure(const std::string& sentence, const Error& why);
    void openSelected();
    // Runs the launcher with the files when it is trusted, else after the user says so.
    void launch(const std::filesystem::path& launcher, std::vector<std::filesystem::path> files);
    void carryOut();
    // The selected icons dropped at a point: into a folder, onto a launcher or to a new place.
    // The folder or launcher the selected icons would go into or open with, dropped at a point.
    std::optional<std::size_t> dropTargetAt(Point at);
    void dropSelection(Point from, Point to, Modifiers mods);
    void moveByHand(Point offset);
    // Sources into folder, the places they take on the desktop starting at `at`.
    void transfer(std::vector<TransferSource> sources, const std::filesystem::path& folder,
                  Modifiers mods, DropOffer offer, Point at);
    void tell(const std::vector<std::string>& failures);

    Ports ports_;
    TransferTracker transfers_;
    IconArrangement arrangement_;
    IconSelection selection_;
    LayerMouse mouse_;
    std::vector<std::pair<Rect, std::unique_ptr<IconLayerWindow>>> windows_;
    bool composited_ = true;  // as the windows were made
    // The main screen's top left: icons keep their place on it when the screens move, and the
    // places file measures from it.
    Point origin_;
    std::unique_ptr<FolderWatch> watch_;
    std::optional<TimerId> retry_;
    std::optional<TimerId> saveTimer_;
    std::optional<std::string> focus_;  // the icon with the focus ring, by name
    TypeAhead typeAhead_;
    std::optional<ArrangeOrder> keptArranged_;
    std::vector<std::filesystem::path> trashed_;  // by the last trashing, for its undo
    bool trashShown_ = false;
    bool rightClickToWindowManager_ = false;
    std::function<Menu()> ownItems_;
    std::function<void(const MenuItem&)> runOwn_;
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
