#pragma once
// The picture and the shown name of a desktop entry: a trusted launcher's own icon and name, a
// thumbnail from the freedesktop cache (made there for pictures that have none), else the icon
// theme's picture for the entry's content type; before the thumbnail, the custom icon GIO metadata
// sets (the tidy folder's). Pictures are kept per entry and per content type.
#include <cairo.h>
#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/linux/picture_thumbnails.hpp"

namespace nivora {

class EntryPictures {
  public:
    // `changed` runs when a picture became better (a thumbnail was made).
    explicit EntryPictures(int side = 64, std::function<void()> changed = {});
    ~EntryPictures();
    EntryPictures(const EntryPictures&) = delete;
    EntryPictures& operator=(const EntryPictures&) = delete;

    // Owned here; never null (a blank square when nothing better exists).
    cairo_surface_t* picture(const std::filesystem::path& entry, bool folder);
    // The badge for the picture's corner (a link, an unreadable entry), owned here; or null.
    cairo_surface_t* emblem(const std::filesystem::path& entry, bool folder);
    // The icon theme's picture of that name, owned here; never null.
    cairo_surface_t* named(const std::string& iconName);
    // The name to show: a trusted launcher's name, else the file name made readable.
    const std::string& title(const std::filesystem::path& entry);
    // Forgets every entry not in `shown`, so that the cache holds what the desktop shows now
    // rather than every name it ever showed.
    void keepOnly(const std::unordered_set<std::string>& shown);

  private:
    struct Look {
        cairo_surface_t* picture = nullptr;  // not owned: from byType_ or owned_
        cairo_surface_t* emblem = nullptr;   // not owned: from emblems_; null for none
        std::string title;
        bool launcher = false;
        bool ownLook = false;  // a trusted launcher's name and icon
    };
    void forget(const std::string& entry);
    Look& look(const std::filesystem::path& entry, bool folder);
    cairo_surface_t* themed(const std::string& contentType);
    // The icon's picture kept under the key, the generic file's when the theme has none; takes
    // the icon.
    cairo_surface_t* cached(const std::string& key, GIcon* icon);

    int side_;
    std::unordered_map<std::string, Look> byEntry_;
    std::unordered_map<std::string, cairo_surface_t*> byType_;
    std::unordered_map<std::string, cairo_surface_t*> emblems_;  // by icon name; null if none
    std::unordered_map<std::string, cairo_surface_t*> owned_;    // thumbnails and launcher icons
    cairo_surface_t* blank_ = nullptr;
    PictureThumbnails thumbnails_;
};

}  // namespace nivora
