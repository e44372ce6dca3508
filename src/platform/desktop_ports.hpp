#pragma once
// What the desktop part of the program needs beyond the common ports: the icon layer's windows
// and file actions, folder watching, the record of recently used files, the file clipboard and
// file transfers with their progress windows, and the trash.
#include "platform/file_clipboard.hpp"
#include "platform/file_transfer.hpp"
#include "platform/folder_watch.hpp"
#include "platform/icon_layer_view.hpp"
#include "platform/progress_windows.hpp"
#include "platform/recent_files.hpp"
#include "platform/trash_can.hpp"

namespace nivora {

struct DesktopPorts {
    IconLayerWindows& layerWindows;
    FileActions& files;
    FolderWatcher& folders;
    RecentFiles& recent;
    FileClipboard& clipboard;
    FileTransfer& transfers;
    ProgressWindows& progress;
    TrashCan& trash;
};

}  // namespace nivora
