#pragma once
// Files cut or copied, on the desktop's clipboard, where file managers paste them from and put
// theirs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_transfer.hpp"

namespace nivora {

struct ClipboardFiles {
    TransferMode mode = TransferMode::copy;  // a cut moves on paste
    std::vector<std::string> uris;
    bool operator==(const ClipboardFiles&) const = default;
};

class FileClipboard {
  public:
    virtual ~FileClipboard() = default;
    // Ours until another program takes the clipboard.
    virtual void offer(const ClipboardFiles& files) = 0;
    // What the clipboard holds, on the main loop; none when it holds no files.
    virtual void request(std::function<void(std::optional<ClipboardFiles>)> answer) = 0;
};

}  // namespace nivora
