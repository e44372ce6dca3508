#pragma once
// The desktop's pictures of files and folders through GIO, gdk-pixbuf and the GTK icon theme:
// what a Linux workspace adapter answers for file icons, thumbnails, folder icons and reveal.
#include <filesystem>
#include <optional>
#include <string>

#include "base/expected.hpp"
#include "base/picture.hpp"

namespace nivora {

// Pictures for icons and thumbnails are decoded from files of at most this many pixels on each
// side: a 150 KB PNG can say 30000 x 30000, which decoded whole is 3.6 GB.
inline constexpr int kPictureSideLimit = 4096;

// Whether the file is a regular file whose picture header gdk-pixbuf reads and whose size is
// within the limit; read from the header alone, without decoding. A refusal is logged.
bool pictureFileFits(const std::filesystem::path& file);

// The icon theme's icon for the file's content type, side x side pixels. Call on the main
// thread.
std::optional<Picture> themeFileIcon(const std::filesystem::path& file, int side);

// The picture's first image turned upright, at most maxSide pixels on its longer edge.
std::optional<Picture> pixbufThumbnail(const std::filesystem::path& file, int maxSide);

// The icon GIO metadata gives a file or folder: a picture file ("metadata::custom-icon") or an
// icon theme's name ("metadata::custom-icon-name"); nothing without one, or without GVfs.
struct CustomIcon {
    std::filesystem::path file;
    std::string themeName;
};
std::optional<CustomIcon> customIconOf(const std::filesystem::path& entry);
inline bool folderHasCustomIcon(const std::filesystem::path& folder) {
    return customIconOf(folder).has_value();
}

// Writes the icon as a PNG to iconFile and points the folder's "metadata::custom-icon" at it.
// Fails when the metadata store is not there (no GVfs) or a write fails.
Expected<> setFolderCustomIcon(const std::filesystem::path& folder, const Picture& icon,
                               const std::filesystem::path& iconFile);

// Asks the file manager to show the file selected (org.freedesktop.FileManager1); when none
// answers, opens the folder holding it. Answers arrive on the GLib main loop.
void revealInFileManager(const std::filesystem::path& file);

}  // namespace nivora
