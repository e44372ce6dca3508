#pragma once
// The panels drawn with GTK 3 as their layouts place them: labels and buttons at their frames
// (grown with the desktop's text scale), over dark glass, floating on every workspace. Return
// presses the default button, Escape the cancelling one (or closes), Tab walks the buttons.
#include <map>
#include <optional>
#include <string>

#include "platform/linux/gtk_panel_window.hpp"
#include "platform/panels.hpp"

namespace nivora {

class GtkPanels : public Panels {
  public:
    // The layers must outlive the panels.
    explicit GtkPanels(DesktopLayers& layers);
    ~GtkPanels() override;
    GtkPanels(const GtkPanels&) = delete;
    GtkPanels& operator=(const GtkPanels&) = delete;

    PanelId show(PanelLayout layout) override;
    void hide(PanelId id) override;
    void alert(AlertLayout layout, std::function<void(AlertAnswer)> done) override;

  private:
    PanelId keep(GtkWidget* window);

    DesktopLayers& layers_;
    PanelStyleSheet style_;
    std::map<PanelId, GtkWidget*> windows_;
    PanelId next_ = 0;
};

}  // namespace nivora
