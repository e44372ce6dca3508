#pragma once
// The icon layer on GTK 3 and X11: per screen a borderless, clear (ARGB) window of the desktop
// type above the wallpaper window and below every ordinary window, on every workspace, out of
// task bars and pagers. It takes the keyboard only when clicked.
#include <optional>

#include "platform/icon_layer_view.hpp"
#include "platform/linux/desktop_stacking.hpp"
#include "platform/linux/gtk_icon_drops.hpp"
#include "platform/linux/icon_painter.hpp"

namespace nivora {

class GtkIconLayerWindow : public IconLayerWindow {
  public:
    GtkIconLayerWindow(DesktopStacking& stacking, const Rect& frame);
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
    void takeFocus(guint32 time);
    void sendToRoot(const GdkEventButton& button);
    void finishEdit(bool commit);
    void cutToIcons();
    void paintNow();

    IconPainter painter_;  // one per window: its caches follow that screen's icons
    DesktopStacking& stacking_;
    Rect frame_;  // global: where window points start
    GtkWidget* window_;
    LayerPicture picture_;
    std::function<void(const LayerInput&)> handler_;
    std::function<void(const LayerDrop&)> dropHandler_;
    std::optional<IconDrops> drops_;  // let go before the window
    guint passedButton_ = 0;
    // The name editor while one is open, on a fixed layer over the icons.
    GtkWidget* fixed_;
    GtkWidget* editor_ = nullptr;
    Rect editorFrame_;
    std::function<void(std::optional<std::string>)>
        edited_;  // pressed and handed to the root window: its release follows
};

class GtkIconLayerWindows : public IconLayerWindows {
  public:
    explicit GtkIconLayerWindows(DesktopStacking& stacking) : stacking_(stacking) {}
    std::unique_ptr<IconLayerWindow> create(const Screen& screen) override;

  private:
    DesktopStacking& stacking_;
};

}  // namespace nivora
