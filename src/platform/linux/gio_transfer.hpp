#pragma once
// Dropped files copied, moved or linked into a folder on a worker thread, never replacing a file:
// a taken name fails and says so. Folders are copied whole.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/icon_layer_view.hpp"

namespace nivora {

// `done` runs on the calling thread's GLib main context with what failed, each in words.
void transferFiles(std::vector<std::filesystem::path> sources, std::filesystem::path folder,
                   DropAction action, std::function<void(std::vector<std::string>)> done);

}  // namespace nivora
