#pragma once
// The names file managers give a copy whose name is taken: "name (copy).ext", then
// "name (copy 2).ext" and on, the extension kept so the copy opens as the original does.
#include <functional>
#include <string>
#include <string_view>

namespace nivora {

// A name split where a rename's selection ends: "report" and ".pdf", "photos" and ".tar.gz".
// Folders, hidden names like ".profile" and names without a short dotted tail have no extension.
struct NameParts {
    std::string stem;
    std::string extension;  // with its dot; empty when none
};
NameParts splitName(std::string_view name, bool folder);

// The longest name a Linux file system takes, in bytes.
inline constexpr std::size_t nameBytesLimit = 255;

// The first name for a copy of `name` that `taken` refuses not, counting on from a copy's own
// number ("a (copy).txt" gives "a (copy 2).txt"), its stem shortened on a character boundary so
// the whole stays within the byte limit.
std::string freeCopyName(std::string_view name, bool folder,
                         const std::function<bool(const std::string&)>& taken);

}  // namespace nivora
