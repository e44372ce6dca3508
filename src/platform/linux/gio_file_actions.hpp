#pragma once
// Opening and trashing desktop entries through GIO, and messages in GTK dialogs.
#include "platform/icon_layer_view.hpp"

namespace nivora {

class GioFileActions : public FileActions {
  public:
    Expected<> open(const std::filesystem::path& entry) override;
    Expected<> trash(const std::filesystem::path& entry) override;
    void alert(const std::string& text) override;
};

}  // namespace nivora
