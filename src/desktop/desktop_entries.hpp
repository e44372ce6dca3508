#pragma once
// What lies in the Desktop folder, as the icon layer shows it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"

namespace nivora {

// What an icon stands for: an entry of the Desktop folder, or the trash (every trash folder as
// one), which is no file there. Icons are known by name: the trash's is its address, which no
// file name can be (it holds a "/").
enum class EntryKind { file, trash };
inline constexpr const char* kTrashName = "trash:///";

struct DesktopEntry {
    std::string name;  // the file name's bytes, UTF-8 or not
    bool folder = false;
    EntryKind kind = EntryKind::file;
    bool operator==(const DesktopEntry&) const = default;
};

// The entries of folder by name, hidden ones (a leading dot) left out. A broken symbolic link
// is an entry; one that vanishes while being listed is not. Fails when the folder is missing,
// unreadable or not a folder.
Expected<std::vector<DesktopEntry>> listDesktop(const std::filesystem::path& folder);
// The entry of that name in folder, as listDesktop would give it; nothing when there is none or
// it is hidden. Fails when the folder cannot be looked into.
Expected<std::optional<DesktopEntry>> entryAt(const std::filesystem::path& folder,
                                              const std::string& name);

}  // namespace nivora
