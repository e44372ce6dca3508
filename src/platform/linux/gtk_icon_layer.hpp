#pragma once
// The icon layer on GTK 3: per screen a borderless, clear (ARGB) window at the desktop's icon
// level, above the wallpaper and below every ordinary window (DesktopLayers). It takes the
// keyboard only when clicked.
#include <optional>

#include "platform/icon_layer_view.hpp"
#include "platform/linux/desktop_layers.hpp"
#include "platform/linux/gtk_icon_drops.hpp"
#include "platform/linux/icon_painter.hpp"

namespace nivora {

class GtkIconLayerWindow : public IconLayerWindow {
  public:
    GtkIconLayerWindow(DesktopLayers& layers, const Rect& frame);
    ~GtkIconLayerWindow() override;
    GtkIconLayerWindow(const GtkIconLayerWindow&) = delete;
    GtkIconLayerWindow& operator=(const GtkIconLayerWindow&) = delete;

    void show(const LayerPicture& picture) override;
    void onInput(std::function<void(const LayerInput&)> handler) override;
    void onDrop(std::function<void(const LayerDrop&)> handler) override;
    void carry(const std::vector<std::filesystem::path>& entries) override;
    void popUp(const Menu& menu, std::optional<Point> at,
               std::function<void(const MenuItem&)> chosen) override;
    void passToWindowManager() override;
    void editName(Point centre, const std::string& name, std::size_t selected,
                  std::function<void(std::optional<std::string>)> done) override;

  private:
    static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean event(GtkWidget* widget, GdkEvent* event, gpointer self);
    void send(LayerInput input);
    void finishEdit(bool commit);
    void cutToIcons();
    void paintNow();

    IconPainter painter_;  // one per window: its caches follow that screen's icons
    DesktopLayers& layers_;
    Rect frame_;  // global: where window points start
    GtkWidget* window_;
    LayerPicture picture_;
    std::function<void(const LayerInput&)> handler_;
    std::function<void(const LayerDrop&)> dropHandler_;
    std::optional<IconDrops> drops_;  // let go before the window
    guint passedButton_ = 0;          // pressed and handed below the desktop: its release follows
    // The name editor while one is open, on a fixed layer over the icons.
    GtkWidget* fixed_;  // holds the editor; reads as the icons to screen readers
    GtkWidget* editor_ = nullptr;
    Rect editorFrame_;
    std::function<void(std::optional<std::string>)> edited_;
};

class GtkIconLayerWindows : public IconLayerWindows {
  public:
    // The layers must outlive the windows.
    explicit GtkIconLayerWindows(DesktopLayers& layers) : layers_(layers) {}
    std::unique_ptr<IconLayerWindow> create(const Screen& screen) override;

  private:
    DesktopLayers& layers_;
};

}  // namespace nivora
