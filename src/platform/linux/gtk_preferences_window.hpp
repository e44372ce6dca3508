#pragma once
// The preferences window in GTK: a notebook of the pages, each control a GTK widget that runs its
// menu item. Updates keep the widgets when the pages still have the same shape, so a slider held
// by the pointer or the focus stays where it is. Closing hides the window; the scene thumbnails
// are decoded once per opening at the screen's scale and dropped when it closes.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/preferences_window.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo_surface cairo_surface_t;

namespace nivora {

class GtkPreferencesWindow : public PreferencesWindow {
  public:
    GtkPreferencesWindow();
    ~GtkPreferencesWindow() override;
    GtkPreferencesWindow(const GtkPreferencesWindow&) = delete;
    GtkPreferencesWindow& operator=(const GtkPreferencesWindow&) = delete;

    void show(const PreferencePages& pages, std::function<void(const MenuItem&)> chosen) override;
    void update(const PreferencePages& pages) override;
    bool isOpen() const override;
    void remember(WindowSize size, std::function<void(WindowSize)> closed) override;

    struct Bound;

  private:
    void build();
    void fill(const PreferencePages& pages);
    void close();
    void showThumbnails();
    void dropThumbnails();
    static void logTime(std::chrono::steady_clock::time_point started);
    GtkWidget* widgetFor(const PreferenceControl& control);
    GtkWidget* gallery(const PreferenceControl& control);
    void decodeThumbnails(std::vector<std::filesystem::path> pictures);
    cairo_surface_t* thumbnail(const std::filesystem::path& picture);

    GtkWidget* window_ = nullptr;
    GtkWidget* notebook_ = nullptr;
    std::function<void(const MenuItem&)> chosen_;
    std::string shape_;                          // of the pages shown
    std::vector<std::unique_ptr<Bound>> bound_;  // one per control, in the pages' order
    std::map<std::filesystem::path, cairo_surface_t*> thumbnails_;
    int scale_ = 1;
    int width_ = 820, height_ = 620;  // as the user left it, for the next opening
    std::function<void(WindowSize)> closedAt_;
};

}  // namespace nivora
