#pragma once
// Shelves: made around the selected icons, edited over every screen, removed all at once, and
// handed to every wallpaper page in that screen's coordinates after each change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_controller.hpp"
#include "app/wallpaper_controller.hpp"
#include "base/life_guard.hpp"
#include "desktop/icon_model.hpp"
#include "shelf/shelf_edit_view.hpp"
#include "shelf/shelf_store.hpp"

namespace nivora {

class ShelfController : public WallpaperObserver {
  public:
    ShelfController(Platform& platform, IconModel& icons, WallpaperController& wallpaper,
                    MenuController& menu);

    // Reads the shelves file, once the data of an earlier copy has moved in.
    void load();
    ShelfStore& store() { return store_; }
    bool editing() const { return !editViews_.empty(); }

    // The selection is read on the loop's next turn: the command may come over the bus ahead
    // of the pointer's last events, which settle it.
    void makeShelf();
    void removeAll();
    void toggleEdit();

    void windowsBuilt() override { sync(); }

  private:
    void makeShelfFromSelection();
    void sync();
    void beginEdit();
    void endEdit();
    ShelfEditHooks editHooks();
    // Saves the store and shows the change everywhere.
    void commit();
    void commitShelf(const Shelf& shelf);
    void commitMove(const Shelf& shelf, double dx, double dy, const std::vector<IconMove>& members);
    void deleteShelf(const std::string& id);
    void renameShelf(const std::string& id, const std::string& typed);
    // The first button runs action; the others only close the alert.
    void alert(AlertLayout alert, std::function<void()> action = {});

    Platform& platform_;
    IconModel& icons_;
    WallpaperController& wallpaper_;
    MenuController& menu_;
    ShelfStore store_{std::filesystem::path()};  // in memory until the launch reads the file
    std::vector<std::unique_ptr<ShelfEditView>> editViews_;
    LifeGuard guard_;
};

}  // namespace nivora
