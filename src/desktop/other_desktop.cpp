/*
 * Picks the advice to show when another desktop may draw icons of its own. The desktop string is
 * lowered in case and split at colons, and each name in turn is looked up in a fixed table. The
 * first name with an entry decides, so the order in the string counts, not that of the table.
 */
#include "desktop/other_desktop.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/translation.hpp"

namespace nivora {
namespace {

// The keys must be in lower case, as the names are lowered before they are compared. N_() only
// marks a text for translation; _() translates it at the lookup.
const std::pair<const char*, const char*> kAdvice[] = {
    {"xfce",
     // TRANSLATORS: in these texts, the names of the other desktop's menus and settings are the
     // ones it shows in this language.
     N_("Xfce draws its own desktop icons under Nivora's. To save its work, open Desktop settings, "
        "choose Icons and set the icon type to None.")},
    {"x-cinnamon",
     N_("Cinnamon draws its own desktop icons under Nivora's. To save its work, open System "
        "Settings, choose Desktop and turn off every icon it shows.")},
    {"mate", N_("MATE draws its own desktop icons under Nivora's. To save its work, run "
                "\"gsettings set org.mate.background show-desktop-icons false\".")},
    {"kde",
     N_("Plasma draws its own desktop icons under Nivora's. To save its work, right-click the "
        "desktop, choose Configure Desktop and Wallpaper and set the layout to Desktop.")},
    {"lxde",
     N_("PCManFM draws its own desktop icons under Nivora's. To save its work, right-click the "
        "desktop, choose Desktop Preferences and turn the desktop icons off.")},
    {"lxqt",
     N_("PCManFM-Qt draws its own desktop icons under Nivora's. To save its work, right-click the "
        "desktop, choose Desktop Preferences and hide every desktop item.")},
    {"gnome",
     N_("GNOME may draw desktop icons with an extension under Nivora's. To save its work, turn the "
        "desktop icons extension off in Extensions.")},
};

}  // namespace

std::optional<std::string> otherDesktopIconsAdvice(const std::string& currentDesktop) {
    std::string names = currentDesktop;
    // tolower() is undefined for negative values, hence the unsigned char.
    std::transform(names.begin(), names.end(), names.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::size_t start = 0;
    // For "ubuntu:GNOME" the first round looks up "ubuntu" and finds nothing, the second starts at
    // 7 and finds "gnome". After the last name start is one past the size, which ends the loop; an
    // empty string gets one round with an empty name.
    while (start <= names.size()) {
        std::size_t end = names.find(':', start);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(start, end - start);
        for (const auto& [desktop, advice] : kAdvice)
            if (name == desktop) return std::string(_(advice));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace nivora
