#pragma once
// The desktop's context menus as data: one for the icons under the pointer or selected, one for
// the empty desktop. The icon layer acts on the items whose action it owns (the words below);
// the program's own items carry the commands they run.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/arrange_order.hpp"
#include "platform/icon_layer_view.hpp"

namespace nivora {

namespace desktop_action {
inline constexpr const char* open = "desktop.open";
inline constexpr const char* openWith = "desktop.open-with";  // an application's id
inline constexpr const char* otherApplication = "desktop.other-application";
inline constexpr const char* cut = "desktop.cut";
inline constexpr const char* copy = "desktop.copy";
inline constexpr const char* paste = "desktop.paste";
inline constexpr const char* rename = "desktop.rename";
inline constexpr const char* trash = "desktop.trash";
inline constexpr const char* showInFiles = "desktop.show-in-files";
inline constexpr const char* properties = "desktop.properties";
inline constexpr const char* allowLaunching = "desktop.allow-launching";
inline constexpr const char* newFolder = "desktop.new-folder";
inline constexpr const char* newDocument = "desktop.new-document";  // the template's path
inline constexpr const char* selectAll = "desktop.select-all";
inline constexpr const char* arrange = "desktop.arrange";  // an order's word
inline constexpr const char* keepArranged = "desktop.keep-arranged";
inline constexpr const char* openDesktop = "desktop.open-desktop";
inline constexpr const char* emptyTrash = "desktop.empty-trash";
}  // namespace desktop_action

// Whether the layer acts on the item itself.
bool isDesktopAction(const std::string& action);

struct IconMenuFacts {
    std::size_t selected = 1;
    // The applications for the first selected entry's type, its default first.
    std::vector<FileApplication> applications;
    // A selected launcher would not run without a question.
    bool untrustedLauncher = false;
};
Menu iconMenu(const IconMenuFacts& facts);
// The Trash icon's: Open, and Empty Trash while it holds anything.
Menu trashMenu(bool empty);

// The files of the Templates folder a new document can start from, by name: hidden ones, folders
// and broken links left out.
std::vector<std::filesystem::path> listTemplates(const std::filesystem::path& folder);

struct DesktopMenuFacts {
    std::vector<std::filesystem::path> templates;
    std::optional<ArrangeOrder> keptArranged;
    Menu own;  // the program's items, last
};
Menu desktopMenu(const DesktopMenuFacts& facts);

}  // namespace nivora
