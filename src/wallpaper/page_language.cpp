#include "wallpaper/page_language.hpp"

#include <algorithm>

#include "base/translation.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {

PageValue pageLanguage(const std::string& title) {
    return {{"lang", textLanguage()}, {"dir", rightToLeft() ? "rtl" : "ltr"}, {"title", title}};
}

std::string lookPageTitle(const std::string& theme, const std::string& scene) {
    std::string name;
    if (isGlobeLook(theme)) {
        name = sceneLabel(scene);
    } else if (auto it = std::find_if(looks.begin(), looks.end(),
                                      [&](const Look& l) { return l.theme == theme; });
               it != looks.end()) {
        name = it->label;
    }
    if (name.empty()) return "Nivora";
    // TRANSLATORS: the title of the page that draws a look; %s is the look's or scene's name.
    return printed(_("Nivora: %s"), _(name.c_str()));
}

}  // namespace nivora
