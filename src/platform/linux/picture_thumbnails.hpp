#pragma once
// Thumbnails for the desktop's files: a fresh one from the shared cache, else one asked of the
// session's thumbnailer where one runs, else (pictures only) one made on a worker thread into
// that cache; `ready` runs on the main loop when a new one lies there.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "base/life_guard.hpp"
#include "platform/linux/thumbnail_service.hpp"

namespace nivora {

class PictureThumbnails {
  public:
    explicit PictureThumbnails(std::function<void()> ready);

    // The cached thumbnail at side x side at most, or null; a picture without one gets one made.
    GdkPixbuf* thumbnail(const std::filesystem::path& file, int side);

  private:
    std::function<void()> ready_;
    std::set<std::string> making_;  // asked for, not come yet
    ThumbnailService service_;
    LifeGuard guard_;
};

}  // namespace nivora
