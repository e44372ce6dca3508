/*
 * Packs the icons and their target into one "__fly" script, which MoundOverlay::evaluate can send.
 */
#include "tidy/fly_message.hpp"

#include "wallpaper/page_call.hpp"

namespace nivora {

std::string flyMessage(const std::vector<FlyItem>& items, double size, double tx, double ty) {
    PageValue icons = PageValue::array();
    for (const FlyItem& item : items)
        icons.push_back(PageValue{{"name", item.name},
                                  {"cx", item.cx},
                                  {"cy", item.cy},
                                  {"size", size},
                                  {"src", item.src}});
    // The same size serves each icon and "ts"; with no items the call still goes out, with an
    // empty list.
    return pageCall("__fly", PageValue{{"icons", icons}, {"tx", tx}, {"ty", ty}, {"ts", size}});
}

}  // namespace nivora
