// The web module's entry: the program opens this module with its first page and asks it for
// WebKit's engine.
#include <gtk/gtk.h>

#include "platform/linux/web_module.hpp"
#include "platform/linux/webkit_view.hpp"

namespace nivora {
namespace {

Expected<std::unique_ptr<GtkWebViewFactory>> makeWebViews(const AssetHandler& assets) {
    // WebKit's views are GTK widgets: they need GTK started on a display.
    if (!gdk_display_get_default()) return fail("no display is open for the pages");
    return std::unique_ptr<GtkWebViewFactory>(std::make_unique<WebKitEngine>(assets));
}

}  // namespace

extern "C" [[gnu::visibility("default")]] MakeWebViews* const nivora_make_web_views = makeWebViews;

}  // namespace nivora
