#pragma once
// Where each pasted or dropped file goes in a folder, decided before anything moves: a taken
// name gets a copy's name, and what cannot go (not a local file, gone, a folder into itself,
// already there) is refused in words.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_transfer.hpp"

namespace nivora {

struct TransferSource {
    std::string uri;                             // as offered, for messages
    std::optional<std::filesystem::path> local;  // none when not a local file
};

TransferPlan planTransfer(const std::vector<TransferSource>& sources,
                          const std::filesystem::path& folder, TransferMode mode);

}  // namespace nivora
