#pragma once
// The shelf editor on GTK 3: per screen a borderless, clear (ARGB) window at the panels' level,
// above ordinary windows (DesktopLayers), which takes the keyboard while shelves are edited. A name
// is typed into an entry laid over the shelf. With no compositing manager to blend it, the window
// shows the screen as it was when editing began.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/linux/desktop_layers.hpp"
#include "platform/shelf_editor.hpp"

namespace nivora {

class GtkShelfEditWindows;

class GtkShelfEditWindow : public ShelfEditWindow {
  public:
    GtkShelfEditWindow(GtkShelfEditWindows& owner, const Screen& screen);
    ~GtkShelfEditWindow() override;
    GtkShelfEditWindow(const GtkShelfEditWindow&) = delete;
    GtkShelfEditWindow& operator=(const GtkShelfEditWindow&) = delete;

    void show(const EditPicture& picture) override;
    void onInput(std::function<void(const EditInput&)> handler) override;
    void focus() override;
    void askName(const Rect& shelf, const std::string& current,
                 std::function<void(const std::string&)> done) override;

  private:
    static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean event(GtkWidget* widget, GdkEvent* event, gpointer self);
    void closeEntry(bool confirmed);
    void takeKeyboard();

    GtkShelfEditWindows& owner_;
    GtkWidget* window_;
    GtkWidget* fixed_;
    GtkWidget* entry_ = nullptr;
    EditPicture picture_;
    std::function<void(const EditInput&)> handler_;
    std::function<void(const std::string&)> named_;
    bool focusOnMap_ = false;
    GdkRectangle at_;             // the screen, global
    GdkPixbuf* below_ = nullptr;  // the screen as it was, where no compositor blends
};

class GtkShelfEditWindows : public ShelfEditWindows {
  public:
    // The layers must outlive the windows.
    explicit GtkShelfEditWindows(DesktopLayers& layers) : layers_(layers) {}
    std::unique_ptr<ShelfEditWindow> create(const Screen& screen) override;

  private:
    friend class GtkShelfEditWindow;
    // The first window of a session remembers who had the keyboard; the last gives it back.
    void opened();
    void closed();

    DesktopLayers& layers_;
    int open_ = 0;
    unsigned long previousFocus_ = 0;
};

}  // namespace nivora
