#pragma once
// Draws the icon layer's picture with Cairo: each entry's picture, its name below on at most two
// lines, ellipsised, white with a soft shadow so that it reads on any scene, a plate behind
// selected icons, and the rubber band.
#include <cairo.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/icon_layer_view.hpp"
#include "platform/linux/entry_pictures.hpp"

typedef struct _PangoContext PangoContext;

namespace nivora {

class IconPainter {
  public:
    // `changed` runs when a picture it painted became better: time to paint again.
    explicit IconPainter(std::function<void()> changed = {});
    ~IconPainter();
    IconPainter(const IconPainter&) = delete;
    IconPainter& operator=(const IconPainter&) = delete;

    // Onto a clear surface. The pictures and names are kept for the icons of the last picture.
    void paint(cairo_t* cr, const LayerPicture& picture);

  private:
    cairo_surface_t* label(const DrawnIcon& icon);
    void forgetAllBut(const std::unordered_set<std::string>& shown);

    EntryPictures pictures_;
    PangoContext* pango_;
    struct Label {
        std::string title;  // the name drawn
        cairo_surface_t* surface;
    };
    std::unordered_map<std::string, Label> labels_;  // by path
};

}  // namespace nivora
