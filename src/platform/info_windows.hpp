#pragma once
// The informational windows of the session: the about panel and opening an address (a mail
// form, a web page) with the user's own application.
#include <filesystem>
#include <string>

namespace nivora {

struct AboutInfo {
    std::string name;
    std::string version;
    std::string credits;         // a line of text under the version
    std::string website;         // an address shown as a link
    std::string websiteLabel;    // the link's text
    std::filesystem::path icon;  // empty: the theme's icon of the application
};

class InfoWindows {
  public:
    virtual ~InfoWindows() = default;
    virtual void showAbout(const AboutInfo& about) = 0;
    // Fails silently when no application takes the address.
    virtual void openUri(const std::string& uri) = 0;
    // The system and the machine's model, for feedback: "Debian GNU/Linux 12, ThinkPad X1".
    virtual std::string systemDescription() const = 0;
};

}  // namespace nivora
