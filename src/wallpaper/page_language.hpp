#pragma once
// What a page is told of the user's language in its first calls: its document's language tag and
// direction, and its title in that language. The pages draw no words of their own; these are read
// by assistive technologies and followed by the text the pages draw (the plates' names).
#include <string>

#include "wallpaper/page_call.hpp"

namespace nivora {

// {"lang": "de", "dir": "ltr", "title": title}, for the page's "__setLanguage".
PageValue pageLanguage(const std::string& title);

// "Nivora: Beach": the title of the page that draws the look (a globe's, its scene's name).
std::string lookPageTitle(const std::string& theme, const std::string& scene);

}  // namespace nivora
