#pragma once
// The desktop's pictures of files and folders through GIO, gdk-pixbuf and the GTK icon theme:
// what a Linux workspace adapter answers for file icons, thumbnails, folder icons and reveal.
#include <filesystem>
#include <optional>

#include "platform/picture.hpp"

namespace nivora {

// The icon theme's icon for the file's content type, side x side pixels. Call on the main
// thread.
std::optional<Picture> themeFileIcon(const std::filesystem::path& file, int side);

// The picture's first image turned upright, at most maxSide pixels on its longer edge.
std::optional<Picture> pixbufThumbnail(const std::filesystem::path& file, int maxSide);

// Whether GIO metadata gives the folder a custom icon ("metadata::custom-icon" or "-name").
bool folderHasCustomIcon(const std::filesystem::path& folder);

// Writes the icon as a PNG to iconFile and points the folder's "metadata::custom-icon" at it.
// False when the metadata store is not there (no GVfs) or a write fails.
bool setFolderCustomIcon(const std::filesystem::path& folder, const Picture& icon,
                         const std::filesystem::path& iconFile);

// Asks the file manager to show the file selected (org.freedesktop.FileManager1); when none
// answers, opens the folder holding it. Answers arrive on the GLib main loop.
void revealInFileManager(const std::filesystem::path& file);

}  // namespace nivora
