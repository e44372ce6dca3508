#pragma once
// The desktop's file clipboard on GTK's CLIPBOARD selection, in the forms file managers offer
// and read: "x-special/gnome-copied-files", "text/uri-list", KDE's cut mark and plain text.
#include "platform/file_clipboard.hpp"

namespace nivora {

class GtkFileClipboard : public FileClipboard {
  public:
    void offer(const ClipboardFiles& files) override;
    void request(std::function<void(std::optional<ClipboardFiles>)> answer) override;
};

}  // namespace nivora
