#pragma once
// Progress windows as small GTK dialogs: a heading, a bar, how far, and Cancel.
#include "platform/progress_windows.hpp"

namespace nivora {

class GtkProgressWindows : public ProgressWindows {
  public:
    std::unique_ptr<ProgressWindow> create(std::function<void()> cancel) override;
};

}  // namespace nivora
