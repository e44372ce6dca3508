#pragma once
// Thumbnails for the desktop's pictures: a fresh one from the shared cache, else one made on a
// worker thread into that cache; `ready` runs on the main loop when a new one lies there.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "base/life_guard.hpp"

namespace nivora {

class PictureThumbnails {
  public:
    explicit PictureThumbnails(std::function<void()> ready) : ready_(std::move(ready)) {}

    // The cached thumbnail at side x side at most, or null; a picture without one gets one made.
    GdkPixbuf* thumbnail(const std::filesystem::path& file, int side);

  private:
    std::function<void()> ready_;
    std::set<std::string> making_;
    LifeGuard guard_;
};

}  // namespace nivora
