#pragma once
// Files on the clipboard in the forms the Linux file managers exchange: GNOME's, Xfce's and
// pcmanfm's "x-special/gnome-copied-files" ("copy" or "cut", then one URI a line) and the
// plain "text/uri-list" (RFC 2483: CRLF lines, "#" comments), which KDE and most programs read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_clipboard.hpp"

namespace nivora {

std::string gnomeCopiedFiles(const ClipboardFiles& files);
std::optional<ClipboardFiles> readGnomeCopiedFiles(std::string_view text);
std::string uriList(const std::vector<std::string>& uris);
std::vector<std::string> readUriList(std::string_view text);

// "file:///home/u/My%20File.txt" for a path, every byte but the URI's unreserved ones escaped.
std::string fileUri(const std::filesystem::path& path);
// The local path of a "file:" URI (no host or "localhost"), escapes undone; none for others
// and for an escaped "/" or NUL.
std::optional<std::filesystem::path> localPath(std::string_view uri);

}  // namespace nivora
