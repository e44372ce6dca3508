#pragma once
// Panels as plain GTK windows: the labels one under another, the buttons in a row below them.
// The layout's frames are not followed; this stands in until the panels are drawn as described.
#include <map>

#include "platform/panels.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora {

class GtkSimplePanels : public Panels {
  public:
    GtkSimplePanels() = default;
    ~GtkSimplePanels() override;
    GtkSimplePanels(const GtkSimplePanels&) = delete;
    GtkSimplePanels& operator=(const GtkSimplePanels&) = delete;

    PanelId show(PanelLayout layout) override;
    void hide(PanelId id) override;

  private:
    std::map<PanelId, GtkWidget*> windows_;
    PanelId next_ = 0;
};

}  // namespace nivora
